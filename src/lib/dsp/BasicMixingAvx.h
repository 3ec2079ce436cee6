#pragma once

#include "dsp/StereoLevel.h"

namespace dsp
{

// The engine's busiest BasicMixing kernels eight frames at a time, for
// processors with AVX2 (the caller checks). Same names, arguments and bits
// as BasicMixingSseGccAlign, which takes the frames past the last whole
// vector and the ramps. Buffers may have any alignment.
class BasicMixingAvx
{
public:
	static void scale_1_v(float data[], long nbr_spl, float vol);
	static void scale_1_vlrauto(float data[], long nbr_spl, float vol_beg, float vol_end);
	static void scale_2_v(float data_l[], float data_r[], long nbr_spl, float vol);

	static void copy_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl);
	static void copy_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl);
	static void copy_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);

	static void mix_1_1(float out[], const float in[], long nbr_spl);
	static void mix_1_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void mix_1_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl);
	static void mix_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl);
	// Four rows into four in one pass, gain[i * 4 + o] from in[i] to out[o]:
	// the bits of copy_mat_2_2_v from rows 0 and 1 then mix_mat_2_2_v from
	// rows 2 and 3, for each pair of outputs. No output is an input.
	static void copy_mat_4_4_v(float* const out[4], const float* const in[4], long nbr_spl, const float gain[16]);
	// Each of four rows from one row or none: out[o] = in[o] * gain[o], or
	// zeros where in[o] is null. No output is an input.
	static void copy_sel_4_v(float* const out[4], const float* const in[4], long nbr_spl, const float gain[4]);

	// A mono row spread to two with a gain each; the last frames as
	// BasicMixing's, which has the same bits.
	static void copy_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r);
	static void mix_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r);

	static void mult_ip_1_1(float data[], const float in[], long nbr_spl);
	static void mult_ip_1_2(float data_l[], float data_r[], const float in[], long nbr_spl);

	// The voice buses' set-up and end, every block a voice plays.
	static void clear(float data[], long nbr_spl);
	static void fill(float data[], long nbr_spl, float val);
	static void add_cst_1_1(float data[], long nbr_spl, float val);
};

}  // namespace dsp
