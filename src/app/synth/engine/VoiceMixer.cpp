#include "synth/engine/VoiceMixer.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/ScratchBufArray.h"

VoiceMixer::VoiceMixer(mppi::PluginInternal& /*registry*/, ScratchBufArray& buf_arr)
:	_buf_arr(buf_arr)
{
}

void VoiceMixer::process_block_start(long nbr_spl, bool rm_flag)
{
	_nbr_spl = nbr_spl;
	_rm_flag = rm_flag;
	_nbr_voices = 0;
	if (nbr_spl > _cleared_len)
	{
		const long beg = _cleared_len & ~3L;
		const long len = (nbr_spl - beg + 3) & ~3L;
		for (int buf = ScratchBufArray::Buf_BUS_1; buf <= ScratchBufArray::Buf_BUS_SUB; ++buf)
		{
			CpuOpt::clear(_buf_arr.use_buf(buf) + beg, len);
		}
		_cleared_len = beg + len;
	}
}

// The offsets keep their places in the stretch wherever the host's blocks
// cut it.
void VoiceMixer::find_offsets()
{
	SubBlockSpan const& span = _buf_arr.use_span();
	const long pos = span.get_stretch_pos() * _ovrspl;
	const long stretch_len = span.is_driven() ? span.get_stretch_len(0) * _ovrspl : _nbr_spl;
	const long mid = stretch_len / 2 - pos;
	_beg_flag = (pos == 0);
	_mid = (mid >= 0 && mid < _nbr_spl) ? mid : -1;
}

// The offsets of a silent block would otherwise add to the voices, and a
// note would sound otherwise after silence than after a clear.
void VoiceMixer::clear_offsets()
{
	if (_offset_flag)
	{
		for (int buf = ScratchBufArray::Buf_BUS_1; buf <= ScratchBufArray::Buf_BUS_SUB; ++buf)
		{
			float* buf_ptr = _buf_arr.use_buf(buf);
			buf_ptr[0] = 0;
			if (_offset_mid >= 0)
			{
				buf_ptr[_offset_mid] = 0;
			}
		}
		_offset_flag = false;
	}
}

// The middle's offset last: where both fall on one sample, it holds.
void VoiceMixer::write_silent_offsets(float* rm_ptr)
{
	_rm_clear_len = 0;
	if (_nbr_spl > _rm_zero_len)
	{
		CpuOpt::clear(rm_ptr, _nbr_spl);
		_rm_zero_len = _nbr_spl;
	}
	for (int buf = ScratchBufArray::Buf_BUS_1; buf <= ScratchBufArray::Buf_BUS_RM; ++buf)
	{
		float* buf_ptr = _buf_arr.use_buf(buf);
		if (_beg_flag)
		{
			buf_ptr[0] = ANTI_DENORMAL_BEG;
		}
		if (_mid >= 0)
		{
			buf_ptr[_mid] = ANTI_DENORMAL_MID;
		}
	}
	_offset_flag = true;
	_offset_beg_flag = _beg_flag;
	_offset_mid = _mid;
	_silent_flag = true;
}

// The running product starts at the first voice: a block without voices
// only clears it.
void VoiceMixer::start_first_voice()
{
	clear_offsets();
	float* rm_ptr = _buf_arr.use_buf(ScratchBufArray::Buf_BUS_RM);
	if (_rm_flag)
	{
		// Each voice using its sub multiplies this by (1 + s).
		CpuOpt::fill(rm_ptr, _nbr_spl, -1.0f);
		_rm_clear_len = 0;
	}
	else if (_nbr_spl > _rm_clear_len)
	{
		// Unmade, the row stays as cleared.
		CpuOpt::clear(rm_ptr, _nbr_spl);
		_rm_clear_len = _nbr_spl;
	}
}

void VoiceMixer::process_block_end()
{
	const long place = _buf_arr.use_span().get_place(_nbr_spl);
	// Silent rows hold only offsets, and only at the base rate (others
	// forget the rows every block).
	if (_silent_flag)
	{
		if (place != _silent_place || _nbr_spl != _silent_len)
		{
			move_silent_offsets(place);
		}
		_nbr_spl = 0;
		return;
	}
	float* rm_ptr = _buf_arr.use_buf(ScratchBufArray::Buf_BUS_RM);
	find_offsets();
	if (_nbr_voices > 0)
	{
		if (_rm_flag)
		{
			// -prod (1 + s) + sum s + 1
			CpuOpt::mix_1_1(rm_ptr, _buf_arr.use_buf(ScratchBufArray::Buf_BUS_SUB), _nbr_spl);
			CpuOpt::add_cst_1_1(rm_ptr, _nbr_spl, 1.0f);
		}
		const int last = _rm_flag ? ScratchBufArray::Buf_BUS_RM : ScratchBufArray::Buf_BUS_SUB;
		for (int buf = ScratchBufArray::Buf_BUS_1; buf <= last; ++buf)
		{
			float* buf_ptr = _buf_arr.use_buf(buf);
			if (_beg_flag)
			{
				buf_ptr[0] += ANTI_DENORMAL_BEG;
			}
			if (_mid >= 0)
			{
				buf_ptr[_mid] += ANTI_DENORMAL_MID;
			}
		}
	}
	else
	{
		if (_offset_beg_flag != _beg_flag || _offset_mid != _mid)
		{
			clear_offsets();
		}
		_rm_zero_len = 0;
		write_silent_offsets(rm_ptr);
		_silent_place = place;
		_silent_len = _nbr_spl;
	}
	_nbr_spl = 0;
}

// Only the old offsets differ from zero in the rows: parts of a cell cut by
// small host blocks move them often. Only after write_silent_offsets, which
// forgot the cleared ring bus.
void VoiceMixer::move_silent_offsets(long place)
{
	if (_nbr_spl > _rm_zero_len)
	{
		CpuOpt::clear(_buf_arr.use_buf(ScratchBufArray::Buf_BUS_RM), _nbr_spl);
		_rm_zero_len = _nbr_spl;
	}
	const long pos = SubBlockSpan::get_place_pos(place);
	const long mid = SubBlockSpan::get_place_stretch_len(place) / 2 - pos;
	_beg_flag = (pos == 0);
	_mid = (mid >= 0 && mid < _nbr_spl) ? mid : -1;
	const float beg = _beg_flag ? ANTI_DENORMAL_BEG : 0.0f;
	float* const row_arr[4] =
	{
		_buf_arr.use_buf(ScratchBufArray::Buf_BUS_1), _buf_arr.use_buf(ScratchBufArray::Buf_BUS_2),
		_buf_arr.use_buf(ScratchBufArray::Buf_BUS_SUB), _buf_arr.use_buf(ScratchBufArray::Buf_BUS_RM)
	};
	static_assert(ScratchBufArray::Buf_BUS_RM - ScratchBufArray::Buf_BUS_1 == 3);
	if (_offset_mid >= 0)
	{
		for (float* row : row_arr)
		{
			row[_offset_mid] = 0;
		}
	}
	for (float* row : row_arr)
	{
		row[0] = beg;
	}
	if (_mid >= 0)
	{
		for (float* row : row_arr)
		{
			row[_mid] = ANTI_DENORMAL_MID;
		}
	}
	_offset_flag = true;
	_offset_beg_flag = _beg_flag;
	_offset_mid = _mid;
	_silent_place = place;
	_silent_len = _nbr_spl;
}
