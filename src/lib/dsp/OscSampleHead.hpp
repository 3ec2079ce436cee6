/*
 * Reads a sample table at a fractional position that moves by a fixed step per output sample.
 * set_pitch chooses table and step and has to come first, as a null table gives no sound. The
 * block calls then go through render or the two-head kernel and leave the position ready for the
 * next block, so consecutive blocks join without a gap.
 */
#pragma once

#include <algorithm>
#include <type_traits>

namespace dsp
{

template <class SD, class IF, class OT>
uint32_t OscSampleHead<SD, IF, OT>::exp2_fix(uint32_t frac)
{
	const uint64_t x = uint64_t(frac & 0xFFFF) << 16;
	uint64_t t = (x * 28633115ULL) >> 32;
	t = ((t + 114532461ULL) * x) >> 32;
	t = ((t + 515396075ULL) * x) >> 32;
	t = ((t + 1488921996ULL) * x) >> 32;
	return uint32_t(t + 2147483648ULL);
}

template <class SD, class IF, class OT>
void OscSampleHead<SD, IF, OT>::set_pitch(int32_t pitch, int32_t base_pitch, SD const& data)
{
	const int32_t old_level = _level;
	// Subtracted unsigned, as the difference may wrap. base_pitch only selects the level; the step
	// comes from pitch itself.
	const int32_t rel_pitch = int32_t(uint32_t(pitch) - uint32_t(base_pitch));
	_level = std::clamp(rel_pitch >> 16, 0, NBR_TABLES - 1);
	_table_ptr = data._table_arr[_level];

	// 2^(pitch - level) samples of the new level per output sample.
	_step = basic::FixedPoint::from_raw(int64_t(exp2_fix(uint32_t(pitch) & 0xFFFF)));
	// Shifts of 64 bits or more are undefined; such pitches are far out of use.
	const int s = std::clamp((pitch >> 16) - _level + 1, -63, 63);
	// exp2_fix yields a raw step between 0.5 and 1, hence the + 1 in s. Pitch 0x18000 over base 0
	// takes level 1, s = 1 and a step of 2 x 0.7071 = 1.414.
	if (s > 0)
	{
		_step <<= s;
	}
	else if (s < 0)
	{
		_step >>= -s;
	}

	// Same point of the sound, counted in samples of the new level.
	const int e = old_level - _level;
	// Each level up halves the count: position 100 at level 0 becomes 25 at level 2.
	if (e > 0)
	{
		_pos <<= e;
	}
	else if (e < 0)
	{
		_pos >>= -e;
	}
}

template <class SD, class IF, class OT>
OT OscSampleHead<SD, IF, OT>::interpolate(basic::FixedPoint pos_cur_level) const
{
	if (_table_ptr == nullptr)
	{
		return OT(0);
	}
	return OT(IF::interpolate(_table_ptr, pos_cur_level.get_int_val(), pos_cur_level.get_frac_val()));
}

template <class SD, class IF, class OT>
void OscSampleHead<SD, IF, OT>::process_block(OT* out_ptr, long nbr_spl)
{
	if (_table_ptr == nullptr)
	{
		std::fill(out_ptr, out_ptr + std::max(nbr_spl, 0L), OT(0));
		skip(nbr_spl);
		return;
	}
	render<false>(out_ptr, nbr_spl);
}

template <class SD, class IF, class OT>
void OscSampleHead<SD, IF, OT>::process_block_mix(OT* out_ptr, long nbr_spl)
{
	if (_table_ptr == nullptr)
	{
		skip(nbr_spl);
		return;
	}
	render<true>(out_ptr, nbr_spl);
}

template <class SD, class IF, class OT>
bool OscSampleHead<SD, IF, OT>::process_block_fade(OscSampleHead& other, OT* out_ptr, long nbr_spl, int32_t g_in, int32_t g_out, int32_t g_step)
{
	if constexpr (std::is_same_v<IF, Interpolator::CubicHermite> && std::is_same_v<OT, int32_t>)
	{
		// The kernel is asked last and the positions move only after it accepts, so a refusal
		// leaves both heads ready for separate rendering.
		if (_table_ptr != nullptr && other._table_ptr != nullptr && nbr_spl > 0
			&& IF::interpolate_fade_block(
				_table_ptr, _pos.get_raw(), _step.get_raw(),
				other._table_ptr, other._pos.get_raw(), other._step.get_raw(),
				g_in, g_out, g_step, out_ptr, nbr_spl))
		{
			_pos.set_raw(_pos.get_raw() + _step.get_raw() * nbr_spl);
			other._pos.set_raw(other._pos.get_raw() + other._step.get_raw() * nbr_spl);
			return true;
		}
	}
	return false;
}

template <class SD, class IF, class OT>
template <bool MIX_FLAG>
void OscSampleHead<SD, IF, OT>::render(OT* out_ptr, long nbr_spl)
{
	DataType const* table_ptr = _table_ptr;
	int64_t pos = _pos.get_raw();
	const int64_t step = _step.get_raw();
	if constexpr (std::is_same_v<IF, Interpolator::CubicHermite> && std::is_same_v<OT, int32_t>)
	{
		pos = IF::template interpolate_block<MIX_FLAG>(table_ptr, pos, step, out_ptr, nbr_spl);
	}
	else
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			// The upper 32 bits are the sample index, the lower 32 the fraction: 3.25 gives index
			// 3 and 0x40000000.
			const OT val = OT(IF::interpolate(table_ptr, int32_t(pos >> 32), uint32_t(pos)));
			if (MIX_FLAG)
			{
				out_ptr[i] += val;
			}
			else
			{
				out_ptr[i] = val;
			}
			pos += step;
		}
	}
	_pos.set_raw(pos);
}

// The head moves on even while silent, so the owner's position logic holds.
template <class SD, class IF, class OT>
void OscSampleHead<SD, IF, OT>::skip(long nbr_spl)
{
	if (nbr_spl > 0)
	{
		_pos.set_raw(_pos.get_raw() + _step.get_raw() * nbr_spl);
	}
}

}  // namespace dsp
