/*
 * Plays one sample through two heads that trade places at every master restart, one fading in
 * while the other fades out. The setters derive step, fade and sync values for the current level
 * and period. process_block splits a block at the restarts and renders the pieces in chunks,
 * moving gains, countdown and sync position along. The AVX2 routes are tried first where
 * available; one that refuses has changed nothing, so the next route starts from the same state.
 */
#pragma once

#include "dsp/OscSyncFnc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dsp
{

template <class OS>
OscSampleSyncFade<OS>::OscSampleSyncFade()
{
}

// The heads keep their present tables until the next set_pitch, which hands them this view; the
// base pitch likewise takes effect there.
template <class OS>
void OscSampleSyncFade<OS>::set_sample_data(SampleData const& data)
{
	_sample_data = data;
}

template <class OS>
void OscSampleSyncFade<OS>::set_base_pitch(int32_t pitch)
{
	_base_pitch = pitch;
}

template <class OS>
void OscSampleSyncFade<OS>::set_pitch(int32_t pitch)
{
	// Both heads get the same pitch and view, so they share level and step, and the first can
	// stand for both below.
	for (auto& head : _osc_arr)
	{
		head.set_pitch(pitch, _base_pitch, _sample_data);
	}
	Head const& head = _osc_arr[0];
	_slave_step = head.get_step();
	_sync_pos_cur = _sync_pos_l0 >> head.get_level();
	_sync_speed_cur = _sync_speed_l0 >> head.get_level();
	_level_len = int32_t(std::clamp<int64_t>(
		_sample_data._len_arr[head.get_level()], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()
	));
	_fade_held_flag = false;
}

template <class OS>
void OscSampleSyncFade<OS>::set_master_base_pitch(int32_t pitch)
{
	// An unchanged pitch returns early, which spares the countdown a needless rescaling.
	if (pitch != _master_base_pitch)
	{
		_master_base_pitch = pitch;
		update_master_pitch();
	}
}

template <class OS>
void OscSampleSyncFade<OS>::set_master_pitch(int32_t pitch)
{
	if (pitch != _master_pitch)
	{
		_master_pitch = pitch;
		update_master_pitch();
	}
}

template <class OS>
void OscSampleSyncFade<OS>::set_fade_ref_base_pitch(int32_t pitch)
{
	if (! _fade_ref_flag || pitch != _fade_ref_base_pitch)
	{
		_fade_ref_base_pitch = pitch;
		_fade_ref_flag = true;
		update_fade_excess();
	}
}

template <class OS>
void OscSampleSyncFade<OS>::update_fade_excess()
{
	// The excess is the difference of two shortfalls. A period of 1000 has step 16 and ends 384
	// short; a reference period of 460 has step 35 and ends 284 short, so the excess is 100.
	_fade_excess = 0;
	if (_fade_ref_flag && _fade_ref_base_pitch != _master_base_pitch)
	{
		const basic::FixedPoint ref_period =
			OscSyncFnc::compute_period(_fade_ref_base_pitch, _master_pitch, &OS::exp2_fix);
		const int32_t ref_step = int32_t(float(GAIN_ONE) / ref_period.get_val_flt());
		const float excess = find_shortfall(_master_period, _fade_step) - find_shortfall(ref_period, ref_step);
		// A reference that falls shorter gives a negative excess, which counts as 0; the upper
		// bound keeps at least half the gain before the restarted head's share is taken off.
		_fade_excess = std::clamp(int32_t(excess), 0, GAIN_ONE / 2);
	}
}

// The time to the next restart keeps its share of the period.
template <class OS>
void OscSampleSyncFade<OS>::update_master_pitch()
{
	const basic::FixedPoint period =
		OscSyncFnc::compute_period(_master_base_pitch, _master_pitch, &OS::exp2_fix);
	// Read before the period is overwritten, as the ratio needs both.
	const float old_f = _master_period.get_val_flt();
	const float new_f = period.get_val_flt();
	_master_period = period;
	// Truncated to a whole step: a period of 1000 gives 16, so a fade ends at 16000 of 16384. The
	// excess below is computed from this step and the new period, so it has to follow them.
	_fade_step = int32_t(float(GAIN_ONE) / new_f);
	update_fade_excess();
	const float ratio = new_f / old_f;
	// With 250 of 1000 samples left, a new period of 500 leaves 125.
	_countdown = basic::FixedPoint::from_double(_countdown.get_val_dbl() * double(ratio));
	_fade_held_flag = false;
}

template <class OS>
void OscSampleSyncFade<OS>::set_sync_speed(basic::FixedPoint speed)
{
	_sync_speed_l0 = speed;
	_sync_speed_cur = speed >> _osc_arr[0].get_level();
}

template <class OS>
void OscSampleSyncFade<OS>::clear_buffers()
{
	_gain_arr[0] = 0;
	_gain_arr[1] = 0;
	// A countdown of zero makes the next block begin with a restart, which sets both gains anew.
	_countdown.clear();
	_fade_held_flag = false;
}

template <class OS>
void OscSampleSyncFade<OS>::process_block(int* out_ptr, long nbr_spl)
{
	// Most blocks hold no restart and fit one chunk: one pass, without the
	// loops' bookkeeping.
	if (OscSyncFnc::ceil_countdown(_countdown) > nbr_spl && nbr_spl <= CHUNK_LEN && nbr_spl > 0)
	{
		render_chunk(out_ptr, nbr_spl);
		_countdown -= basic::FixedPoint(int32_t(nbr_spl), 0);
		_sync_pos_cur = OscSyncFnc::advance(_sync_pos_cur, _sync_speed_cur, nbr_spl);
		_sync_pos_l0 = OscSyncFnc::advance(_sync_pos_l0, _sync_speed_l0, nbr_spl);
		return;
	}
	long done = 0;
	while (done < nbr_spl)
	{
		// A restart due exactly at the block's end is carried out in this call, after the last
		// run, which is why the short way above asks for a countdown strictly beyond the block.
		const long run = long(std::min<int64_t>(OscSyncFnc::ceil_countdown(_countdown), nbr_spl - done));
		if (run > 0)
		{
			render_run(out_ptr + done, run);
			done += run;
			_countdown -= basic::FixedPoint(int32_t(run), 0);
			_sync_pos_cur = OscSyncFnc::advance(_sync_pos_cur, _sync_speed_cur, run);
		}
		if (OscSyncFnc::ceil_countdown(_countdown) <= 0)
		{
			restart();
		}
	}
	_sync_pos_l0 = OscSyncFnc::advance(_sync_pos_l0, _sync_speed_l0, nbr_spl);
}

template <class OS>
void OscSampleSyncFade<OS>::process_block_inline(int* out_ptr, long nbr_spl)
{
	if constexpr (OS::AVX2_KERNEL_FLAG)
	{
		if (KernelIsa::is_avx2())
		{
			// The usual block: no restart, one chunk, one call.
			const int64_t first = OscSyncFnc::ceil_countdown(_countdown);
			// The length tests stand before the render call, so the pass runs only on a block it
			// can finish without a restart.
			if (first > nbr_spl && nbr_spl <= CHUNK_LEN && nbr_spl > 0 && render_pair_avx2(out_ptr, nbr_spl))
			{
				_countdown -= basic::FixedPoint(int32_t(nbr_spl), 0);
				_sync_pos_cur = OscSyncFnc::advance(_sync_pos_cur, _sync_speed_cur, nbr_spl);
				_sync_pos_l0 = OscSyncFnc::advance(_sync_pos_l0, _sync_speed_l0, nbr_spl);
				return;
			}
			// Then the block with restarts inside, as process_block_avx2
			// renders it, called from here: its frame lies where the usual
			// block's does.
			if (first > 0 && first < nbr_spl && nbr_spl <= CHUNK_LEN && render_restart_avx2(out_ptr, long(first), nbr_spl))
			{
				// The pass leaves a restart that falls on the block's end to be done here, and the
				// level-0 sync position to be advanced.
				if (OscSyncFnc::ceil_countdown(_countdown) <= 0)
				{
					restart();
				}
				_sync_pos_l0 = OscSyncFnc::advance(_sync_pos_l0, _sync_speed_l0, nbr_spl);
				return;
			}
			process_block_avx2(out_ptr, nbr_spl);
			return;
		}
	}
	process_block(out_ptr, nbr_spl);
}

// wrap is called only for a position outside the sample. With len 0 that is every position, so
// wrap has to accept a length of 0.
template <class OS>
template <class W>
void OscSampleSyncFade<OS>::process_block_kept(int* out_ptr, long nbr_spl, int64_t len, W wrap)
{
	const int32_t c = _cur_osc;
	Head& cur = _osc_arr[c];
	Head const& other = _osc_arr[1 - c];
	const basic::FixedPoint pos = cur.get_pos();
	// Both ends in one compare, len being no less than 0.
	if (uint64_t(pos.get_int_val()) >= uint64_t(len))
	{
		const basic::FixedPoint fixed = wrap(pos, len);
		if (fixed.get_raw() != pos.get_raw())
		{
			cur.set_pos(fixed);
		}
	}
	// Only the fading-out head is checked against the guards; the current head was brought inside
	// the sample above.
	if (_level_len > 0 && is_past_guards(other.get_pos_cur_level().get_int_val()))
	{
		wrap_osc_pos_outside();
	}
	process_block_inline(out_ptr, nbr_spl);
}

template <class OS>
void OscSampleSyncFade<OS>::render_chunk(int* out_ptr, long len)
{
	Head& cur = _osc_arr[_cur_osc];
	Head& other = _osc_arr[1 - _cur_osc];
	const int32_t g_c = _gain_arr[_cur_osc];
	const int32_t g_o = _gain_arr[1 - _cur_osc];
	const int32_t step = _fade_step;
	// The fallback renders the current head into the output and the other into the scratch, which
	// is why len may not exceed CHUNK_LEN. It may start over because a refused pass has moved
	// neither head.
	if (! cur.process_block_fade(other, out_ptr, len, g_c, g_o, step))
	{
		cur.process_block(out_ptr, len);
		other.process_block(_scratch, len);
		crossfade(out_ptr, _scratch, len, g_c, g_o, step);
	}
	// Both ways take the gains by value, so they are moved on here once: 256 samples at step 16
	// shift them by 4096 in opposite directions.
	_gain_arr[_cur_osc] = g_c + int32_t(len) * step;
	_gain_arr[1 - _cur_osc] = g_o - int32_t(len) * step;
}

template <class OS>
void OscSampleSyncFade<OS>::render_run(int* out_ptr, long run)
{
	// A run of 600 becomes chunks of 256, 256 and 88.
	for (long pos = 0; pos < run; pos += CHUNK_LEN)
	{
		render_chunk(out_ptr + pos, std::min(CHUNK_LEN, run - pos));
	}
}

// Each product is shifted before the sum, so the rounding matches the one-pass way. Gains of 4096
// and 12288 on values 1000 and 2000 give 250 + 1500 = 1750.
template <class OS>
void OscSampleSyncFade<OS>::crossfade(int32_t dst[], int32_t const src[], long len, int32_t g_in, int32_t g_out, int32_t g_step)
{
	for (long j = 0; j < len; ++j)
	{
		const int64_t gc = int64_t(g_in) + int64_t(j) * g_step;
		const int64_t go = int64_t(g_out) - int64_t(j) * g_step;
		dst[j] = int32_t((gc * dst[j]) >> 14) + int32_t((go * src[j]) >> 14);
	}
}

template <class OS>
void OscSampleSyncFade<OS>::restart()
{
	// The head that was fading out is the one restarted, so its jump in position happens at its
	// lowest gain.
	_cur_osc = 1 - _cur_osc;
	const Restart rs = find_restart(_countdown, _sync_pos_cur);
	_gain_arr[_cur_osc] = rs._gain;
	// The other head starts its fade-out from what the restarted one leaves, not from the gain it
	// had reached.
	_gain_arr[1 - _cur_osc] = GAIN_ONE - rs._gain - _fade_excess;
	_osc_arr[_cur_osc].set_pos_cur_level(rs._pos);
	// Only after find_restart, which needs the countdown as it stood at the restart. Adding the
	// period keeps its fraction.
	_countdown += _master_period;
	_fade_held_flag = false;
}

// The gains move in straight lines till the restart, so their ends there
// bound them for every block before it. A block is never past the restart.
template <class OS>
bool OscSampleSyncFade<OS>::hold_fade(long len)
{
	Head const& cur = _osc_arr[_cur_osc];
	Head const& other = _osc_arr[1 - _cur_osc];
	// A single pass reads one table at one step, so heads that differ in either, or have no table,
	// are refused.
	if (cur.get_table() == nullptr || other.get_table() != cur.get_table() || other.get_step().get_raw() != cur.get_step().get_raw())
	{
		return false;
	}
	const int32_t g_c = _gain_arr[_cur_osc];
	const int32_t g_o = _gain_arr[1 - _cur_osc];
	// Checked up to the restart, so that success holds for later blocks too.
	const long rest = long(std::max<int64_t>(OscSyncFnc::ceil_countdown(_countdown), len));
	if (Interpolator::CubicHermite::is_fade_in_range(g_c, g_o, _fade_step, rest))
	{
		_fade_held_flag = true;
		return true;
	}
	// The gains may leave the range before the restart and still fit this block; the answer then
	// counts for this block only and the flag stays unset.
	return Interpolator::CubicHermite::is_fade_in_range(g_c, g_o, _fade_step, len);
}

// The fading-out head may run past the sample into the guards, which hold the
// wrapped sample; it is brought back before it leaves them.
template <class OS>
void OscSampleSyncFade<OS>::wrap_osc_pos_outside()
{
	// Callers make sure that _level_len is above 0, as the remainders divide by it.
	Head& osc = _osc_arr[1 - _cur_osc];
	basic::FixedPoint pos = osc.get_pos_cur_level();
	int64_t i = pos.get_int_val();
	// In a level of 1000 samples, -265 to 1265 stay as they are, -266 becomes 734 and 1266 becomes
	// 266. The fraction is kept, so the head stays on the same point of the wrapped sample.
	if (i < -265)
	{
		i %= _level_len;
		if (i < 0)
		{
			i += _level_len;
		}
	}
	else if (i >= _level_len + 266)
	{
		i %= _level_len;
	}
	else
	{
		return;
	}
	pos.set_int_val(int32_t(i));
	osc.set_pos_cur_level(pos);
}

}  // namespace dsp
