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

// The offsets of a silent block would otherwise add to the voices, and a
// note would sound otherwise after silence than after a clear.
void VoiceMixer::clear_offsets()
{
	if (_offset_mid >= 0)
	{
		for (int buf = ScratchBufArray::Buf_BUS_1; buf <= ScratchBufArray::Buf_BUS_SUB; ++buf)
		{
			float* buf_ptr = _buf_arr.use_buf(buf);
			buf_ptr[0] = 0;
			buf_ptr[_offset_mid] = 0;
		}
		_offset_mid = -1;
	}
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
	}
	else
	{
		CpuOpt::clear(rm_ptr, _nbr_spl);
	}
}

void VoiceMixer::process_block_end()
{
	const long mid = _nbr_spl / 2;
	float* rm_ptr = _buf_arr.use_buf(ScratchBufArray::Buf_BUS_RM);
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
			buf_ptr[0] += ANTI_DENORMAL_BEG;
			buf_ptr[mid] += ANTI_DENORMAL_MID;
		}
	}
	else if (_silent_len != _nbr_spl)
	{
		if (_offset_mid != mid)
		{
			clear_offsets();
		}
		CpuOpt::clear(rm_ptr, _nbr_spl);
		for (int buf = ScratchBufArray::Buf_BUS_1; buf <= ScratchBufArray::Buf_BUS_RM; ++buf)
		{
			float* buf_ptr = _buf_arr.use_buf(buf);
			buf_ptr[0] = ANTI_DENORMAL_BEG;
			buf_ptr[mid] = ANTI_DENORMAL_MID;
		}
		_offset_mid = mid;
		_silent_len = _nbr_spl;
	}
	_nbr_spl = 0;
}
