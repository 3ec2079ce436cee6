#include "dsp/DcBiquadLanes.h"

#include "dsp/BasicMixing.h"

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

}  // namespace dsp
