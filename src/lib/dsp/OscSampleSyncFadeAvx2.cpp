// The crossfading oscillator's block with both heads' passes in AVX2,
// compiled for that instruction set; it runs only where the processor has it.
#include "dsp/Interpolator.h"
#include "dsp/InterpolatorAvx2.h"
#include "dsp/KernelIsa.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSyncFade.h"
#include "dsp/OscSyncFnc.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

#include <algorithm>

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// Both heads in one pass, as interpolate_fade_block: they read one table at
// one step (set_pitch gives both the same), so the near or far way is chosen
// once and the set-up of their fractions is shared. The caller has found the
// heads' table and step alike and the gains in range.
template <class H>
PLX_TARGET_AVX2 inline void OscSampleSyncFade_pair(H const& cur, H const& other, int32_t* out_ptr, long len, int32_t g_c, int32_t g_o, int32_t g_step)
{
	int16_t const* table = cur.get_table();
	const int64_t step = cur.get_step().get_raw();
	const int64_t pos_c = cur.get_pos_cur_level().get_raw();
	const int64_t pos_o = other.get_pos_cur_level().get_raw();
	if (Interpolator_is_near(step))
	{
		typedef Interpolator_NearHead Near;
		Interpolator_fade_run<Near, Near>(table, pos_c, step, table, pos_o, step, g_c, g_o, g_step, out_ptr, len);
	}
	else
	{
		typedef Interpolator_FarHead Far;
		Interpolator_fade_run<Far, Far>(table, pos_c, step, table, pos_o, step, g_c, g_o, g_step, out_ptr, len);
	}
}

}  // namespace

// The heads and gains move on after the pass, read again from the state:
// nothing of theirs has to live through its loop.
template <class OS>
bool OscSampleSyncFade<OS>::render_pair_avx2(int* out_ptr, long len)
{
	if (! _fade_held_flag && ! hold_fade(len))
	{
		return false;
	}
	{
		const int32_t c = _cur_osc;
		OscSampleSyncFade_pair(_osc_arr[c], _osc_arr[1 - c], out_ptr, len, _gain_arr[c], _gain_arr[1 - c], _fade_step);
	}
	const int32_t c = _cur_osc;
	Head& cur = _osc_arr[c];
	Head& other = _osc_arr[1 - c];
	const int64_t travel = cur.get_step().get_raw() * len;
	cur.set_pos_cur_level(basic::FixedPoint::from_raw(cur.get_pos_cur_level().get_raw() + travel));
	other.set_pos_cur_level(basic::FixedPoint::from_raw(other.get_pos_cur_level().get_raw() + travel));
	const int32_t g_travel = int32_t(len) * _fade_step;
	_gain_arr[c] += g_travel;
	_gain_arr[1 - c] -= g_travel;
	return true;
}

// The restart's values found first, so that nothing changes where the pass
// does not fit; the state then moves on as restart() between two runs moves it.
template <class OS>
bool OscSampleSyncFade<OS>::render_restart_avx2(int* out_ptr, long run, long len)
{
	const int32_t c = _cur_osc;
	Head& cur = _osc_arr[c];
	Head& other = _osc_arr[1 - c];
	int16_t const* table = cur.get_table();
	const int64_t step = cur.get_step().get_raw();
	const int32_t g_step = _fade_step;
	const int32_t g_c = _gain_arr[c];
	const int32_t g_o = _gain_arr[1 - c];
	const long after = len - run;
	const basic::FixedPoint countdown = _countdown - basic::FixedPoint(int32_t(run), 0);
	const basic::FixedPoint countdown_next = countdown + _master_period;
	// The far way keeps the two runs: this pass is for the usual steps.
	const int64_t period_next = OscSyncFnc::ceil_countdown(countdown_next);
	if (table == nullptr || other.get_table() != table || other.get_step().get_raw() != step
		|| ! Interpolator_is_near(step)
		|| ! (_fade_held_flag || Interpolator::CubicHermite::is_fade_in_range(g_c, g_o, g_step, run)))
	{
		return false;
	}
	if (period_next < after)
	{
		return render_restarts_avx2(out_ptr, run, len);
	}
	const basic::FixedPoint sync_pos = OscSyncFnc::advance(_sync_pos_cur, _sync_speed_cur, run);
	const Restart rs = find_restart(countdown, sync_pos);
	const int32_t g_new_in = GAIN_ONE - rs._gain - _fade_excess;
	// The new period's gains, looked at up to its restart once for its blocks.
	const bool held_flag = Interpolator::CubicHermite::is_fade_in_range(rs._gain, g_new_in, g_step, long(period_next));
	if (! held_flag && ! Interpolator::CubicHermite::is_fade_in_range(rs._gain, g_new_in, g_step, after))
	{
		return false;
	}
	const int64_t pos_c = cur.get_pos_cur_level().get_raw();
	const int64_t pos_o = other.get_pos_cur_level().get_raw();
	const int64_t pos_new = rs._pos.get_raw();
	Interpolator_fade_run_restart<Interpolator_NearHead>(
		table, step, pos_c, pos_o, pos_new, g_c, g_o, rs._gain, g_new_in, g_step, run, out_ptr, len
	);
	cur.set_pos_cur_level(basic::FixedPoint::from_raw(pos_c + step * run + step * after));
	other.set_pos_cur_level(basic::FixedPoint::from_raw(pos_new + step * after));
	const int32_t g_travel = int32_t(after) * g_step;
	_gain_arr[c] = g_new_in - g_travel;
	_gain_arr[1 - c] = rs._gain + g_travel;
	_cur_osc = 1 - c;
	_fade_held_flag = held_flag;
	_countdown = countdown_next - basic::FixedPoint(int32_t(after), 0);
	_sync_pos_cur = OscSyncFnc::advance(sync_pos, _sync_speed_cur, after);
	return true;
}

// render_restart_avx2 where more restarts follow the first inside the block:
// all of them found first, then one pass.
template <class OS>
bool OscSampleSyncFade<OS>::render_restarts_avx2(int* out_ptr, long run, long len)
{
	const int32_t c = _cur_osc;
	Head const& cur = _osc_arr[c];
	Head const& other = _osc_arr[1 - c];
	int16_t const* table = cur.get_table();
	const int64_t step = cur.get_step().get_raw();
	const int32_t g_step = _fade_step;
	const int32_t g_c = _gain_arr[c];
	const int32_t g_o = _gain_arr[1 - c];
	// As many restarts a pass apart as a block of 64 holds; more take the runs.
	constexpr int MAX_RESTARTS = 8;
	Interpolator_Restart rs_arr[MAX_RESTARTS];
	int nbr_rs = 0;
	basic::FixedPoint countdown = _countdown - basic::FixedPoint(int32_t(run), 0);
	basic::FixedPoint sync_pos = OscSyncFnc::advance(_sync_pos_cur, _sync_speed_cur, run);
	long at = run;
	bool held_flag = false;
	for (;;)
	{
		const Restart rs = find_restart(countdown, sync_pos);
		const int32_t g_new_in = GAIN_ONE - rs._gain - _fade_excess;
		countdown += _master_period;
		const int64_t period_next = OscSyncFnc::ceil_countdown(countdown);
		const long rest = len - at;
		// The new period's gains, looked at up to its restart once for its blocks.
		held_flag = Interpolator::CubicHermite::is_fade_in_range(rs._gain, g_new_in, g_step, long(period_next));
		rs_arr[nbr_rs] = Interpolator_Restart { at, rs._pos.get_raw(), rs._gain, g_new_in };
		++nbr_rs;
		if (period_next >= rest)
		{
			if (! held_flag && ! Interpolator::CubicHermite::is_fade_in_range(rs._gain, g_new_in, g_step, rest))
			{
				return false;
			}
			countdown -= basic::FixedPoint(int32_t(rest), 0);
			sync_pos = OscSyncFnc::advance(sync_pos, _sync_speed_cur, rest);
			break;
		}
		// The next restart in a later pass of eight than this one's, unless
		// this one starts its pass.
		const long next = at + long(period_next);
		if (! held_flag || nbr_rs == MAX_RESTARTS || next < (((at & 7) != 0) ? (at & ~7L) + 8 : at + 1))
		{
			return false;
		}
		countdown -= basic::FixedPoint(int32_t(period_next), 0);
		sync_pos = OscSyncFnc::advance(sync_pos, _sync_speed_cur, period_next);
		at = next;
	}
	const int64_t pos_c = cur.get_pos_cur_level().get_raw();
	const int64_t pos_o = other.get_pos_cur_level().get_raw();
	Interpolator_fade_run_restarts<Interpolator_NearHead>(
		table, step, pos_c, pos_o, g_c, g_o, g_step, rs_arr, nbr_rs, out_ptr, len
	);
	// The last restart's head is the current one; the other is the head of
	// the restart before, or the current head of before the block.
	Interpolator_Restart const& last = rs_arr[nbr_rs - 1];
	const long after = len - last._at;
	const int new_cur = ((nbr_rs & 1) != 0) ? 1 - c : c;
	const int64_t old_pos = (nbr_rs >= 2) ? rs_arr[nbr_rs - 2]._pos : pos_c;
	const long old_len = (nbr_rs >= 2) ? len - rs_arr[nbr_rs - 2]._at : len;
	_osc_arr[new_cur].set_pos_cur_level(
		basic::FixedPoint::from_raw(int64_t(uint64_t(last._pos) + uint64_t(step) * uint64_t(after)))
	);
	_osc_arr[1 - new_cur].set_pos_cur_level(
		basic::FixedPoint::from_raw(int64_t(uint64_t(old_pos) + uint64_t(step) * uint64_t(old_len)))
	);
	const int32_t g_travel = int32_t(after) * g_step;
	_gain_arr[1 - new_cur] = last._gain_other - g_travel;
	_gain_arr[new_cur] = last._gain + g_travel;
	_cur_osc = new_cur;
	_fade_held_flag = held_flag;
	_countdown = countdown;
	_sync_pos_cur = sync_pos;
	return true;
}

// The runs and chunks of process_block; the restarts inside a rest that fits
// a chunk in one pass.
template <class OS>
void OscSampleSyncFade<OS>::process_block_avx2(int* out_ptr, long nbr_spl)
{
	static_assert(OS::AVX2_KERNEL_FLAG, "heads the AVX2 kernels read");
	long done = 0;
	while (done < nbr_spl)
	{
		const long run = long(std::min<int64_t>(OscSyncFnc::ceil_countdown(_countdown), nbr_spl - done));
		if (run > 0 && run < nbr_spl - done && nbr_spl - done <= CHUNK_LEN
			&& render_restart_avx2(out_ptr + done, run, nbr_spl - done))
		{
			done = nbr_spl;
		}
		else if (run > 0)
		{
			const long end = done + run;
			for (long pos = done; pos < end; pos += CHUNK_LEN)
			{
				const long len = std::min(CHUNK_LEN, end - pos);
				if (! render_pair_avx2(out_ptr + pos, len))
				{
					render_chunk(out_ptr + pos, len);
				}
			}
			done = end;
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

#else

template <class OS>
bool OscSampleSyncFade<OS>::render_pair_avx2(int*, long)
{
	return false;
}

template <class OS>
bool OscSampleSyncFade<OS>::render_restart_avx2(int*, long, long)
{
	return false;
}

template <class OS>
bool OscSampleSyncFade<OS>::render_restarts_avx2(int*, long, long)
{
	return false;
}

template <class OS>
void OscSampleSyncFade<OS>::process_block_avx2(int* out_ptr, long nbr_spl)
{
	process_block(out_ptr, nbr_spl);
}

#endif

typedef OscSampleSyncFade<OscSample<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int> > OscSampleSyncFade_Lib;
template bool OscSampleSyncFade_Lib::render_pair_avx2(int*, long);
template bool OscSampleSyncFade_Lib::render_restart_avx2(int*, long, long);
template bool OscSampleSyncFade_Lib::render_restarts_avx2(int*, long, long);
template void OscSampleSyncFade_Lib::process_block_avx2(int*, long);

}  // namespace dsp
