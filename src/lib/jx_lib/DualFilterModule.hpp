/*
 * Runs one of two modules and, on a type change, blends from it to the other. set_type() only
 * records the request; start_pending_change(), called first by both the processing and the
 * skipping path, hands it to the idle module and opens the crossfade, and end_xfade() swaps the
 * roles. Both paths advance the same position and flags, so a fade can begin in one and finish in
 * the other.
 */
#pragma once

#include "dsp/BasicMixing.h"
#include "jx_lib/DualFilterModule.h"

#include <algorithm>

namespace jx_lib
{

template <class M>
DualFilterModule<M>::DualFilterModule() = default;

template <class M>
void DualFilterModule<M>::set_sample_freq(float fs)
{
	for (auto& m : _module_arr)
	{
		m.set_sample_freq(fs);
	}
	// An idle module is not redesigned here: start_pending_change() updates it before it is heard.
	use_active().update_filter();
	if (_xfade_flag)
	{
		use_incoming().update_filter();
	}
}

template <class M>
void DualFilterModule<M>::set_freq(float hz)
{
	for (auto& m : _module_arr)
	{
		m.set_freq(hz);
	}
}

template <class M>
void DualFilterModule<M>::set_reso(float r)
{
	for (auto& m : _module_arr)
	{
		m.set_reso(r);
	}
}

template <class M>
void DualFilterModule<M>::set_fatness(float a)
{
	for (auto& m : _module_arr)
	{
		m.set_fatness(a);
	}
}

// Compared with where the filter is heading: during a crossfade, the
// incoming type.
template <class M>
void DualFilterModule<M>::set_type(FilterType t)
{
	// A negative breed means the type is out of range, so the lookup doubles as the validity
	// check.
	if (_module_arr[0].get_filter_breed_from_filter_type(t) < 0)
	{
		return;
	}
	const M& ref = _xfade_flag ? _module_arr[_incoming_idx] : _module_arr[_active_idx];
	if (t != ref.get_type())
	{
		_req_type = t;
		_change_pending_flag = true;
	}
}

template <class M>
void DualFilterModule<M>::update_filter()
{
	use_active().update_filter();
	if (_xfade_flag)
	{
		use_incoming().update_filter();
	}
}

// Cleared, both modules are silent: a crossfade between them would only
// delay the type, which is taken at once.
template <class M>
void DualFilterModule<M>::clear_buffers()
{
	if (_xfade_flag)
	{
		_xfade_flag = false;
		// The incoming module takes over first, so that a request still waiting is then applied to
		// it and not to the outgoing one.
		_active_idx = _incoming_idx;
		_incoming_idx = 1 - _active_idx;
	}
	if (_change_pending_flag)
	{
		use_active().set_type(_req_type);
		use_active().update_filter();
		_change_pending_flag = false;
	}
	for (auto& m : _module_arr)
	{
		m.clear_buffers();
	}
}

template <class M>
void DualFilterModule<M>::start_pending_change()
{
	if (_change_pending_flag && ! _xfade_flag)
	{
		M& m = use_incoming();
		// The type is set and designed before the clearing, so nothing left from the module's
		// earlier use sounds when the fade opens.
		m.set_type(_req_type);
		m.update_filter();
		m.clear_buffers();
		_xfade_pos = 0;
		_xfade_flag = true;
		_change_pending_flag = false;
	}
}

template <class M>
void DualFilterModule<M>::end_xfade()
{
	_xfade_flag = false;
	_active_idx = _incoming_idx;
	_incoming_idx = 1 - _active_idx;
}

template <class M>
void DualFilterModule<M>::process_block_part(float dst[], const float src[], long nbr_spl, long tick_len, long rest)
{
	start_pending_change();

	if (_xfade_flag)
	{
		// Only what is left of the fade is blended. At position 100 a block of 64 gives len = 28;
		// the roles then swap and the new active module runs the other 36 samples alone, with
		// tick_len -1 because the stretch was already ticked.
		const long len = std::max(std::min(nbr_spl, XFADE_LEN - _xfade_pos), 0L);
		process_block_xfade(dst, src, len, tick_len, rest);
		_xfade_pos += len;
		if (_xfade_pos >= XFADE_LEN)
		{
			end_xfade();
			if (nbr_spl > len)
			{
				use_active().process_block_part(dst + len, src + len, nbr_spl - len, -1, rest - len);
			}
		}
	}
	else
	{
		use_active().process_block_part(dst, src, nbr_spl, tick_len, rest);
	}
}

// In the pieces process_block_xfade runs, so that each module's smoothing
// takes the same steps.
template <class M>
void DualFilterModule<M>::skip_block_part(long nbr_spl, long tick_len, long rest)
{
	start_pending_change();
	if (! _xfade_flag)
	{
		use_active().skip_block_part(nbr_spl, tick_len, rest);
		return;
	}
	const long len = std::max(std::min(nbr_spl, XFADE_LEN - _xfade_pos), 0L);
	// The position moves only after the loop, by the whole len, as in process_block_part().
	for (long pos = 0; pos < len; pos += DEFAULT_MAX_PROCESS_LEN)
	{
		const long n = std::min(len - pos, DEFAULT_MAX_PROCESS_LEN);
		const long t = (pos == 0) ? tick_len : -1;
		use_active().skip_block_part(n, t, rest - pos);
		use_incoming().skip_block_part(n, t, rest - pos);
	}
	_xfade_pos += len;
	if (_xfade_pos >= XFADE_LEN)
	{
		end_xfade();
		if (nbr_spl > len)
		{
			use_active().skip_block_part(nbr_spl - len, -1, rest - len);
		}
	}
}

// Output weight of the new filter: (position + i) / 128 at sample i.
template <class M>
void DualFilterModule<M>::process_block_xfade(float dst[], const float src[], long nbr_spl, long tick_len, long rest)
{
	constexpr float step = 1.f / float(XFADE_LEN);
	float* const buf_a = _scratch_arr[0].data();
	float* const buf_b = _scratch_arr[1].data();
	long pos = 0;
	while (pos < nbr_spl)
	{
		const long len = std::min(nbr_spl - pos, DEFAULT_MAX_PROCESS_LEN);
		// The first piece ticks for the whole stretch; later ones pass -1, or the smoothing would
		// advance twice.
		const long t = (pos == 0) ? tick_len : -1;
		// Both modules write to scratch before dst is touched, so the second still reads the
		// original input when dst is src.
		use_active().process_block_part(buf_a, src + pos, len, t, rest - pos);
		use_incoming().process_block_part(buf_b, src + pos, len, t, rest - pos);
		const long xf_pos = _xfade_pos + pos;
		// From position 64, a piece of 64 samples ramps the new filter's weight from 0.5 to 1.
		dsp::BasicMixing::copy_xfade_2_1_vlr(
			dst + pos, buf_a, buf_b, len,
			float(xf_pos) * step, float(xf_pos + len) * step
		);
		pos += len;
	}
}

}  // namespace jx_lib
