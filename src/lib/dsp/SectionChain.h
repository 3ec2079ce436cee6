#pragma once

#include "dsp/KernelIsa.h"

namespace dsp
{

class Biquad;
class BiquadDbl;
class OnePole;
class RmsDetector;

// Three recursions in series over one block, in one pass: a first-order
// section, a biquad whose output is scaled, then a mean-square detector and
// a double-precision biquad on that (BiquadDbl::process_block_after_rms).
// What the detector took, sample by sample, is kept in a row of its own
// (lvl_dst): its owner may need the level at every sample, which it can run
// again from there (a store per four samples).
// Run one after the other, each waits on its own last sample while the
// processor idles; interleaved, the three chains overlap. Each keeps its own
// operations in its own order, so the bits are those of the three passes.
class SectionChain
{
public:
	// dst may be src, not lvl_dst. A gain of 1 scales nothing. Answers the
	// detector's rms after the block, as process_block_after_rms.
	static float process_block(float dst[], const float src[], long nbr_spl,
		OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last, float lvl_dst[]);

	// One chain of a lane run: its block's rows and sections as process_block
	// takes them.
	struct Lane
	{
		float* _dst;
		const float* _src;
		OnePole* _first;
		Biquad* _mid;
		float _gain;
		RmsDetector* _rms;
		BiquadDbl* _last;
		// is_symmetric(*_first, *_last), as found when those sections were
		// designed: false always serves (the same bits, longer steps).
		bool _sym = false;
	};
	static constexpr int MAX_LANES = 4;

	// The first section's b1 is -b0 and the last one's b1 is -2 b0 and b2
	// is b0, bit for bit, as a band's high-passes are designed, with a b0
	// whose products never round to a subnormal: lanes that all have it
	// take a feed-forward product from the samples before.
	static bool is_symmetric(OnePole const& first, BiquadDbl const& last);

	// A block of each of up to MAX_LANES chains at once, a chain a lane of
	// the vectors: while one chain waits on its last sample, the others run.
	// Each lane's outputs, states and rms (rms_arr) are process_block's, bit
	// for bit; a lane's dst may be its src but no other lane's rows. What
	// lane k's detector took at sample i goes to lvl_arr[i * MAX_LANES + k].
	// AVX2 only: false, with nothing done, without it or for a count out of
	// range.
	static bool process_lanes(Lane const lane_arr[], int nbr_lanes, long nbr_spl, float rms_arr[], float lvl_arr[]);

private:
	PLX_TARGET_AVX2 static void run_lanes_avx2(Lane const lane_arr[], int nbr_lanes, long nbr_spl, float rms_arr[], float lvl_arr[]);
	// SYM: every lane is symmetric (is_symmetric): each then takes a
	// feed-forward product from the samples before, the same bits with
	// fewer operations.
	template <bool SYM>
	PLX_TARGET_AVX2 static void run_lanes_t_avx2(Lane const* const l[], int nbr_lanes, long nbr_spl, float rms_arr[], float lvl_arr[]);
	template <bool SCALE>
	static float run(float dst[], const float src[], long nbr_spl,
		OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last, float lvl_dst[]);
	// The same operations compiled for AVX2 (fewer register copies).
	PLX_TARGET_AVX2 static float run_avx2(float dst[], const float src[], long nbr_spl,
		OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last, float lvl_dst[]);
	static float run_sse2(float dst[], const float src[], long nbr_spl,
		OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last, float lvl_dst[]);
};

}  // namespace dsp
