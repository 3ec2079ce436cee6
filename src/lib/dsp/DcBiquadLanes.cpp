/*
 * Filters lanes of integer samples in one of two ways: a fused AVX2 kernel where the processor has
 * it, otherwise separate passes over whole rows. In the separate passes the one-pole stage writes
 * floats to the dst rows, and the pair mixing and biquads then rework those rows in place, so
 * their order is fixed. Both routes carry the filter histories in dc and f from block to block.
 */
#include "dsp/DcBiquadLanes.h"

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingSseGccAlign.h"

#include <algorithm>

namespace dsp
{

void DcBiquadLanes::process_block_int(
	OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
	const float scale_arr[], StereoLevel const* const mix_arr[], int nbr, long nbr_spl
)
{
	nbr = std::min(nbr, MAX_LANES);
	if (nbr <= 0 || nbr_spl <= 0)
	{
		return;
	}
	if (KernelIsa::is_avx2())
	{
		process_block_int_avx2(dc, f, dst_arr, src_arr, scale_arr, mix_arr, nbr, nbr_spl);
		return;
	}
	OnePole::process_block_lanes_int(dc, dst_arr, src_arr, scale_arr, nbr, nbr_spl);
	if (mix_arr != nullptr)
	{
		// An odd last lane has no partner and skips the matrix: with nbr = 5, pairs 0-1 and 2-3
		// mix and lane 4 passes.
		for (int k = 0; k + 1 < nbr; k += 2)
		{
			StereoLevel const* const mix_ptr = mix_arr[k / 2];
			if (mix_ptr != nullptr)
			{
				BasicMixing::copy_mat_2_2_v(dst_arr[k], dst_arr[k + 1], dst_arr[k], dst_arr[k + 1], nbr_spl, *mix_ptr);
			}
		}
	}
	Biquad::process_block_lanes(f, dst_arr, nbr, nbr_spl);
}

void DcBiquadLanes::process_block_int_ramps(
	OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
	const float scale_arr[], StereoLevel const* const mix_arr[], PairRamp const ramp_arr[], int nbr, long nbr_spl
)
{
	nbr = std::min(nbr, MAX_LANES);
	// The AVX2 ramp kernel divides by nbr_spl, so an empty block must leave here.
	if (nbr <= 0 || nbr_spl <= 0)
	{
		return;
	}
	if (KernelIsa::is_avx2())
	{
		process_block_int_ramps_avx2(dc, f, dst_arr, src_arr, scale_arr, mix_arr, ramp_arr, nbr, nbr_spl);
		return;
	}
	OnePole::process_block_lanes_int(dc, dst_arr, src_arr, scale_arr, nbr, nbr_spl);
	for (int k = 0; k + 1 < nbr; k += 2)
	{
		float* const l = dst_arr[k];
		float* const r = dst_arr[k + 1];
		// Unlike in process_block_int, mix_arr itself must not be null; only its entries may be.
		StereoLevel const* const mix_ptr = mix_arr[k / 2];
		PairRamp const& ramp = ramp_arr[k / 2];
		if (mix_ptr != nullptr && ramp._mix_beg != nullptr && ! ramp._mix_beg->is_same(*mix_ptr))
		{
			BasicMixingSseGccAlign::copy_mat_2_2_vlr(l, r, l, r, nbr_spl, *ramp._mix_beg, *mix_ptr);
		}
		else if (mix_ptr != nullptr)
		{
			BasicMixingSseGccAlign::copy_mat_2_2_v(l, r, l, r, nbr_spl, *mix_ptr);
		}
		// Added after the matrix, so _add reaches lane k alone, unscaled by the pair's gains.
		if (ramp._add != nullptr && ramp._add_beg != ramp._add_end)
		{
			BasicMixingSseGccAlign::mix_1_1_vlr(l, ramp._add, nbr_spl, ramp._add_beg, ramp._add_end);
		}
		else if (ramp._add != nullptr)
		{
			BasicMixingSseGccAlign::mix_1_1_v(l, ramp._add, nbr_spl, ramp._add_end);
		}
	}
	Biquad::process_block_lanes(f, dst_arr, nbr, nbr_spl);
}

}  // namespace dsp
