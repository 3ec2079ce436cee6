#pragma once

#include "basic/FixedPoint.h"
#include "dsp/Interpolator.h"
#include "dsp/KernelIsa.h"
#include "dsp/OscSample.h"
#include "dsp/OscSyncFnc.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"

#include <cstdint>

namespace dsp
{

// Sync by crossfade: two read heads of OS on one levels' view; at every master
// restart the roles swap and the restarted head fades in over one master period
// while the other fades out, so each head sounds for two periods. Works in
// chunks of at most 256 samples (fixed scratch buffer); gains in Q14, not
// clamped. The owner calls wrap_osc_pos() before every block and keeps the
// current head and the sync position inside the sample.
template <class OS>
class OscSampleSyncFade
{
public:
	typedef typename OS::SampleData SampleData;
	typedef typename OS::Head Head;

	static constexpr int NBR_OSC = 2;
	static constexpr long CHUNK_LEN = 256;
	static constexpr int GAIN_ONE = 1 << 14;

	OscSampleSyncFade();

	void set_sample_data(SampleData const& data);
	void set_base_pitch(int32_t pitch);
	void set_pitch(int32_t pitch);
	basic::FixedPoint get_pos() const { return _osc_arr[_cur_osc].get_pos(); }
	void set_pos(basic::FixedPoint pos) { _osc_arr[_cur_osc].set_pos(pos); }

	// The period follows at once: a new rate brings a new base with the
	// same master pitch.
	void set_master_base_pitch(int32_t pitch);
	void set_master_pitch(int32_t pitch);
	// The master base pitch of the rate whose restarts the fade keeps to:
	// a period counts more samples at a higher rate, so the whole steps of
	// its gains fall further short of full gain at its end, and the restart
	// would jump by that much more. The fading-out head then starts lower,
	// by as much as the shortfall exceeds that rate's, so that its restarts
	// jump no further; equal to the base (the default), nothing changes.
	void set_fade_ref_base_pitch(int32_t pitch);
	void update_master_pitch();
	// Inline: the owner hands the position on after every span.
	void set_sync_pos(basic::FixedPoint pos)
	{
		_sync_pos_l0 = pos;
		_sync_pos_cur = pos >> _osc_arr[0].get_level();
	}
	void set_sync_speed(basic::FixedPoint speed);

	void clear_buffers();
	void process_block(int* out_ptr, long nbr_spl);
	// The same through process_block_avx2 where the processor has AVX2.
	[[gnu::always_inline]] inline void process_block_inline(int* out_ptr, long nbr_spl);
	// process_block_inline after the owner's check and wrap_osc_pos(), the
	// heads found once for all three: while the current head's position
	// (at level 0) is outside [0, len), it takes wrap(pos, len); len >= 0.
	template <class W>
	[[gnu::always_inline]] inline void process_block_kept(int* out_ptr, long nbr_spl, int64_t len, W wrap);
	// process_block with each chunk's two heads in one AVX2 pass where they
	// fit; only where KernelIsa chose AVX2 and OS::AVX2_KERNEL_FLAG holds.
	PLX_TARGET_AVX2 void process_block_avx2(int* out_ptr, long nbr_spl);
	// Inline: the fading head is nearly always inside the guards.
	void wrap_osc_pos()
	{
		if (_level_len > 0 && is_past_guards(_osc_arr[1 - _cur_osc].get_pos_cur_level().get_int_val()))
		{
			wrap_osc_pos_outside();
		}
	}

	Head const& use_osc(int index) const { return _osc_arr[index]; }
	int get_cur_osc() const { return _cur_osc; }
	int32_t get_gain(int index) const { return _gain_arr[index]; }
	int32_t get_fade_step() const { return _fade_step; }
	int32_t get_fade_excess() const { return _fade_excess; }
	basic::FixedPoint get_master_period() const { return _master_period; }
	basic::FixedPoint get_countdown() const { return _countdown; }
	basic::FixedPoint get_sync_pos() const { return _sync_pos_l0; }

private:
	// Inlined: a block is mostly one run, and the call layers cost as much
	// as the pass of a short block.
	[[gnu::always_inline]] inline void render_run(int* out_ptr, long run);
	// One chunk of a run (at most CHUNK_LEN samples).
	[[gnu::always_inline]] inline void render_chunk(int* out_ptr, long len);
	// The same in one AVX2 pass of both heads, which read one table at one
	// step; false, changing nothing, where the pass does not fit.
	PLX_TARGET_AVX2 bool render_pair_avx2(int* out_ptr, long len);
	// The rest of a block, len samples, holding a restart after run of them
	// and each one after it up to its end, in one AVX2 pass of both heads;
	// the state after it as after the runs and the restarts between them.
	// False, changing nothing, where the pass does not fit (two restarts in
	// one pass of eight among them).
	PLX_TARGET_AVX2 bool render_restart_avx2(int* out_ptr, long run, long len);
	// The same where a second restart follows inside the block, the first
	// one's checks made.
	PLX_TARGET_AVX2 bool render_restarts_avx2(int* out_ptr, long run, long len);
	// dst fading in and src fading out, as the one-pass heads do.
	static void crossfade(int32_t dst[], int32_t const src[], long len, int32_t g_in, int32_t g_out, int32_t g_step);
	// Where a restart at this countdown and sync position sets the head it
	// restarts, and that head's gain.
	struct Restart
	{
		basic::FixedPoint _pos;
		int32_t _gain;
	};
	Restart find_restart(basic::FixedPoint countdown, basic::FixedPoint sync_pos) const
	{
		const float x = OscSyncFnc::compute_restart_x(countdown, _slave_step);
		return Restart { sync_pos - OscSyncFnc::to_offset(x), int32_t(-x * float(_fade_step)) };
	}
	// What a period's whole fade steps leave short of full gain.
	static float find_shortfall(basic::FixedPoint period, int32_t step)
	{
		return float(GAIN_ONE) - period.get_val_flt() * float(step);
	}
	void update_fade_excess();
	void restart();
	// Whether a position of the current level (its integer part) lies before
	// -265 or from _level_len + 266 on, outside the guards: one compare.
	bool is_past_guards(int64_t i) const { return uint64_t(i + 265) >= uint64_t(_level_len) + 531; }
	void wrap_osc_pos_outside();
	// Whether both heads read one table at one step and the gains fit the
	// one-pass kernels over the next len samples, none past the restart;
	// where this holds up to the restart, it is kept.
	bool hold_fade(long len);

	// What every block reads fills the first cache line and the two heads
	// the second; what only a restart or a new pitch reads follows, the view
	// both heads read their tables from among it. The scratch of the two-pass
	// way at the end.
	alignas(64) int32_t _cur_osc = 0;
	int32_t _gain_arr[NBR_OSC] = {};
	int32_t _fade_step = 0;
	basic::FixedPoint _countdown;
	basic::FixedPoint _sync_pos_cur;
	basic::FixedPoint _sync_speed_cur;
	basic::FixedPoint _sync_pos_l0;
	basic::FixedPoint _sync_speed_l0;
	// The current level's length; a position counts no more samples than
	// 32 bits hold, so a longer level is as long as that.
	int32_t _level_len = 0;
	// The heads read one table at one step, and both gains stay within the
	// one-pass kernels' range up to the next restart: found once a period, as
	// the gains move by the same step till then. Forgotten at a restart, a
	// new pitch or period and a clear.
	bool _fade_held_flag = false;
	Head _osc_arr[NBR_OSC];
	basic::FixedPoint _master_period { 10000, 0 };
	basic::FixedPoint _slave_step;
	int32_t _master_base_pitch = 0;
	int32_t _master_pitch = 0;
	int32_t _fade_ref_base_pitch = 0;
	bool _fade_ref_flag = false;
	// How much lower than full gain less the restarted head's gain the
	// fading-out head starts.
	int32_t _fade_excess = 0;
	int32_t _base_pitch = 0;
	SampleData _sample_data;
	int32_t _scratch[CHUNK_LEN] = {};

	static_assert(sizeof(Head) * NBR_OSC <= 64, "both heads on one cache line");
};

}  // namespace dsp

#include "dsp/OscSampleSyncFade.hpp"

namespace dsp
{

// The library's own instance, compiled once in OscSampleSyncFade.cpp.
extern template class OscSampleSyncFade<OscSample<SampleData<SampleDataTplPar<8, short, 529l, 531l> >, Interpolator::CubicHermite, int> >;

}  // namespace dsp
