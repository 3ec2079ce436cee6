/*
 * Plays a sample that jumps back to the sync position once per master period, with each jump
 * smoothed. process_block cuts a block into runs that end at a restart or at the block's end.
 * render_run mixes the head into a ring and reads the output from behind it, and restart adds its
 * correction to slots not yet read. The countdown carries the fractional restart time from one
 * block to the next.
 */
#pragma once

#include "dsp/OscSyncFnc.h"
#include "dsp/RingBufferVectorizer.h"

#include <algorithm>

namespace dsp
{

template <class OS, int NT, int PHB>
OscSampleSync<OS, NT, PHB>::OscSampleSync()
{
}

template <class OS, int NT, int PHB>
basic::FixedPoint OscSampleSync<OS, NT, PHB>::compute_period(int32_t master_base_pitch, int32_t master_pitch)
{
	return OscSyncFnc::compute_period(master_base_pitch, master_pitch, &OS::exp2_fix);
}

// The head goes first, since its new level and step are read back here. The sync values are
// derived from their level-0 copies, so repeated pitch changes add up no rounding: 1000 at level 2
// is 250.
template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::set_pitch(int32_t pitch)
{
	_osc.set_pitch(pitch);
	_slave_step = _osc.get_step();
	_sync_pos_cur = _sync_pos_l0 >> _osc.get_level();
	_sync_speed_cur = _sync_speed_l0 >> _osc.get_level();
}

template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::set_master_pitch(int32_t pitch)
{
	_master_pitch = pitch;
	update_master_pitch();
}

template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::update_master_pitch()
{
	const basic::FixedPoint period = compute_period(_master_base_pitch, _master_pitch);
	// The time already elapsed is kept: with period 100 and countdown 30, a new period of 80
	// leaves 10.
	_countdown += period - _master_period;
	_master_period = period;
	// A period now shorter than the time already elapsed: restart at once.
	if (_countdown.get_int_val() < 0)
	{
		_countdown = basic::FixedPoint::from_raw(1);
	}
}

template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::set_sync_pos(basic::FixedPoint pos)
{
	_sync_pos_l0 = pos;
	_sync_pos_cur = pos >> _osc.get_level();
}

template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::set_sync_speed(basic::FixedPoint speed)
{
	_sync_speed_l0 = speed;
	_sync_speed_cur = speed >> _osc.get_level();
}

template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::clear_buffers()
{
	std::fill(_ring, _ring + RING_LEN, 0);
	_ring_index = 0;
	_countdown = basic::FixedPoint::from_raw(1);
}

template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::process_block(int* out_ptr, long nbr_spl)
{
	// Without a master period every restart would land on the same instant.
	if (_master_period.get_raw() <= 0)
	{
		update_master_pitch();
	}
	long done = 0;
	while (done < nbr_spl)
	{
		const long run = long(std::min<int64_t>(OscSyncFnc::ceil_countdown(_countdown), nbr_spl - done));
		if (run > 0)
		{
			render_run(out_ptr + done, run);
			// The index has to move before restart, which places its taps relative to the next
			// slot to be written.
			_ring_index = (_ring_index + run) & (RING_LEN - 1);
			done += run;
			// A countdown of 10.25 gives a run of 11 and leaves -0.75: the restart fell 0.75
			// samples before the next output sample.
			_countdown -= basic::FixedPoint(int32_t(run), 0);

			_sync_pos_cur = OscSyncFnc::advance(_sync_pos_cur, _sync_speed_cur, run);
			const int64_t len = _osc.get_level_len();
			if (len > 0)
			{
				int64_t i = _sync_pos_cur.get_int_val();
				// The remainder keeps the sign, so a negative index needs len added: -3 in a level
				// of 1000 becomes 997. The fraction is left alone.
				i %= len;
				if (i < 0)
				{
					i += len;
				}
				_sync_pos_cur.set_int_val(int32_t(i));
			}
		}
		if (OscSyncFnc::ceil_countdown(_countdown) <= 0)
		{
			restart();
		}
	}
	_sync_pos_l0 = OscSyncFnc::advance(_sync_pos_l0, _sync_speed_l0, nbr_spl);
}

// The head renders into the write half of the ring, on top of the corrections
// already there; the output reads DELAY slots behind; the slots 64 ahead are
// cleared for the corrections to come.
template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::render_run(int* out_ptr, long run)
{
	// May be negative; the masks still find the slot: -8 gives half 64 and cursor 56, slot 120.
	const int64_t read_index = _ring_index - DELAY;
	int64_t w_half = _ring_index & RING_HALF;
	int64_t r_half = read_index & RING_HALF;
	RingBufferVectorizer vect;
	vect.set_size(RING_HALF);
	vect.start(run, long(_ring_index & (RING_HALF - 1)), long(read_index & (RING_HALF - 1)));
	long out_pos = 0;
	while (vect.get_rem_len() > 0)
	{
		const long seg = vect.get_seg_len();
		const long w_curs = vect.get_curs_pos(0);
		const long r_curs = vect.get_curs_pos(1);
		// Mixing comes before the copy, because a segment longer than DELAY reads slots it has
		// just written.
		_osc.process_block_mix(_ring + w_half + w_curs, seg);
		std::copy(_ring + r_half + r_curs, _ring + r_half + r_curs + seg, out_ptr + out_pos);
		int32_t* clr_ptr = _ring + (w_half ^ RING_HALF) + w_curs;
		std::fill(clr_ptr, clr_ptr + seg, 0);
		if (w_curs + seg == RING_HALF)
		{
			w_half ^= RING_HALF;
		}
		if (r_curs + seg == RING_HALF)
		{
			r_half ^= RING_HALF;
		}
		out_pos += seg;
		vect.next();
	}
}

template <class OS, int NT, int PHB>
void OscSampleSync<OS, NT, PHB>::restart()
{
	const basic::FixedPoint delta = OscSyncFnc::to_offset(OscSyncFnc::compute_restart_x(_countdown, _slave_step));
	// The old value has to be read before the head is moved. Adding delta here and subtracting it
	// below makes both values belong to the restart instant.
	const int32_t v_old = int32_t(_osc.interpolate(_osc.get_pos_cur_level() + delta));
	_osc.set_pos_cur_level(_sync_pos_cur - delta);
	const int32_t v_new = int32_t(_osc.interpolate(_sync_pos_cur));
	const int32_t jump = int32_t(uint32_t(v_new) - uint32_t(v_old));

	// Sub-sample phase of the restart instant before the next output sample.
	const int phase = int((uint32_t(-_countdown.get_raw()) >> (32 - PHB)));
	if (_step_table_ptr != nullptr && jump != 0)
	{
		// A countdown of -0.75 gives phase 192, so the taps start at entry 3072.
		short const* taps = _step_table_ptr + phase * NT;
		for (int k = 0; k < NT; ++k)
		{
			// The taps cover the DELAY slots still waiting to be read and the next DELAY to be
			// written.
			const int64_t slot = (_ring_index - DELAY + k) & (RING_LEN - 1);
			_ring[slot] += int32_t((int64_t(taps[k]) * jump) >> 14);
		}
	}
	// Added, not assigned, so the fractional lateness carries over and the restarts do not drift.
	_countdown += _master_period;
}

}  // namespace dsp
