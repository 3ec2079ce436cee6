#pragma once

#include "dsp/Biquad.h"
#include "dsp/KernelIsa.h"
#include "dsp/OnePole.h"
#include "dsp/StereoLevel.h"

namespace dsp
{

// Up to eight lanes of integer samples through the first-order sections of
// one OnePole::LaneState, an optional 2 x 2 matrix on each pair of lanes
// (2k, 2k + 1), then the biquads of one Biquad::LaneState, in one pass: the
// rows go into lanes and out again once instead of twice, and the matrix
// costs no pass of its own. The same bits as
// OnePole::process_block_lanes_int, the matrix copy of each pair (l l2l +
// r r2l, l l2r + r r2r) on its rows, then Biquad::process_block_lanes, the
// lanes from nbr on included. Each dst row may lie over its src row.
class DcBiquadLanes
{
public:
	static constexpr int MAX_LANES = OnePole::MAX_LANES;
	static_assert(MAX_LANES == Biquad::MAX_LANES, "one lane a section and a biquad");

	// nbr is even; mix_arr[k], k < nbr / 2: the matrix of lanes 2k and
	// 2k + 1, null for none (mix_arr itself may be null for none at all).
	static void process_block_int(
		OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
		const float scale_arr[], StereoLevel const* const mix_arr[], int nbr, long nbr_spl
	);

	// The parts of a pair (2k, 2k + 1) that move over the block in
	// process_block_int_ramps, as the pair's own kernels make them: its
	// matrix from _mix_beg to mix_arr[k] as BasicMixingSseGccAlign::
	// copy_mat_2_2_vlr (null _mix_beg: mix_arr[k] holds), then lane 2k adds
	// _add times a gain from _add_beg to _add_end as mix_1_1_vlr, or as
	// mix_1_1_v where the two are equal (null _add: nothing added).
	class PairRamp
	{
	public:
		StereoLevel const* _mix_beg;
		const float* _add;
		float _add_beg;
		float _add_end;
	};

	// process_block_int with the pairs' ramps and adds of ramp_arr, on a
	// block of a multiple of 4 samples: the same bits as the one-pole
	// sections, each pair's matrix (copy_mat_2_2_vlr where it moves,
	// copy_mat_2_2_v where it holds), its add, then the biquads.
	static void process_block_int_ramps(
		OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
		const float scale_arr[], StereoLevel const* const mix_arr[], PairRamp const ramp_arr[], int nbr, long nbr_spl
	);

private:
	PLX_TARGET_AVX2 static void process_block_int_ramps_avx2(
		OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
		const float scale_arr[], StereoLevel const* const mix_arr[], PairRamp const ramp_arr[], int nbr, long nbr_spl
	);
	PLX_TARGET_AVX2 static void process_block_int_avx2(
		OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
		const float scale_arr[], StereoLevel const* const mix_arr[], int nbr, long nbr_spl
	);
};

}  // namespace dsp
