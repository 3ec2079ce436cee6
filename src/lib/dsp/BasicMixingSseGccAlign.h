/*
 * Declares SSE routines that scale, copy, accumulate, multiply and fill float sample buffers. They
 * are static functions of a class without data members, so nothing carries over from one call to
 * the next and the caller has to track gains between blocks. The digits in a name give the input
 * and then the output channel count, with one pointer per channel, while an i marks two channels
 * interleaved in a single array. Copy routines replace their output and mix routines add to it, so
 * an accumulation buffer must be cleared or copied into before the first mix.
 */
#pragma once

#include "dsp/StereoLevel.h"

namespace dsp
{

// Lane offsets of a ramp and its advance per 4-frame vector.
alignas(16) extern const float BasicMixingSseGccAlign_0123[4];
// Both arrays are extern and need exactly one definition in the program, with the same alignment,
// so that aligned SSE loads can read them. For a start gain g and a per-frame step s, the first
// vector holds g, g + s, g + 2s, g + 3s, and adding 4s to each lane gives the next four frames.
// With g = 0 and s = 0.125 that is 0, 0.125, 0.25, 0.375, then 0.5, 0.625, 0.75, 0.875.
alignas(16) extern const float BasicMixingSseGccAlign_4[4];

// BasicMixing four frames at a time with SSE; same names, arguments and results
// (ramps may differ in the last bits, and mix_2_1 / mix_2_1_v add the two inputs to
// the output one after the other). Buffers are meant to be 16-byte aligned for
// speed; unaligned ones are processed correctly. Frames past the last whole vector
// go to the portable twin.
class BasicMixingSseGccAlign
{
public:
	// The length need not be a multiple of four: with nbr_spl = 10, two vectors cover samples 0 to
	// 7 and the portable code handles 8 and 9. Below 4 the portable code does the whole job. As
	// the gain is constant, an interleaved stereo buffer of n frames can be scaled by passing 2n.
	static void scale_1_v(float data[], long nbr_spl, float vol);
	// The ramp moves on with each float, so an interleaved buffer must not be passed here as 2n
	// samples: the right sample of a frame would get a gain one step further along than the left
	// one.
	static void scale_1_vlr(float data[], long nbr_spl, float vol_beg, float vol_end);
	static void scale_1_vlrauto(float data[], long nbr_spl, float vol_beg, float vol_end);

	static void scale_2_v(float data_l[], float data_r[], long nbr_spl, float vol);
	// One ramp serves both arrays, so the left and right samples of a frame get the same gain and
	// the stereo balance holds while the volume moves.
	static void scale_2_vlr(float data_l[], float data_r[], long nbr_spl, float vol_beg, float vol_end);
	static void scale_2_vlrauto(float data_l[], float data_r[], long nbr_spl, float vol_beg, float vol_end);

	static void copy_1_1(float out[], const float in[], long nbr_spl);
	static void copy_1_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void copy_1_1_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_1_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void copy_1_2(float out_l[], float out_r[], const float in[], long nbr_spl);
	static void copy_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol);
	static void copy_1_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_1_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void copy_2_1(float out[], const float in_l[], const float in_r[], long nbr_spl);
	static void copy_2_1_v(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void copy_2_1_vlr(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2_1_vlrauto(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	static void copy_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl);
	static void copy_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void copy_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	// nbr_spl counts frames, so out needs room for 2 * nbr_spl floats. Four inputs a, b, c, d fill
	// two output vectors: a, a, b, b and c, c, d, d.
	static void copy_1_2i(float out[], const float in[], long nbr_spl);
	static void copy_1_2i_v(float out[], const float in[], long nbr_spl, float vol);
	static void copy_1_2i_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_1_2i_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// Four frames take one vector from each input and fill two of output, ordered l0, r0, l1, r1
	// and l2, r2, l3, r3.
	static void copy_2_2i(float out[], const float in_l[], const float in_r[], long nbr_spl);
	static void copy_2_2i_v(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void copy_2_2i_vlr(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2_2i_vlrauto(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	static void copy_2i_1(float out[], const float in[], long nbr_spl);
	static void copy_2i_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void copy_2i_1_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2i_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// Reads 2 * nbr_spl floats from in and writes nbr_spl to each output: 10 frames use 20 input
	// floats.
	static void copy_2i_2(float out_l[], float out_r[], const float in[], long nbr_spl);
	static void copy_2i_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol);
	static void copy_2i_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2i_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// The old content of out is an operand here, so it must be initialised over the full length.
	static void mix_1_1(float out[], const float in[], long nbr_spl);
	static void mix_1_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void mix_1_1_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_1_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_1_2(float out_l[], float out_r[], const float in[], long nbr_spl);
	static void mix_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol);
	static void mix_1_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_1_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// The order of the additions matters because float sums round at each step. With out = 1 and
	// both inputs 2^-24, adding them in turn leaves 1, whereas summing the inputs first gives 1 +
	// 2^-23. Leftover frames come from the portable code, so the grouping can change after the
	// last whole vector; don't expect bit-identical output between the two classes.
	static void mix_2_1(float out[], const float in_l[], const float in_r[], long nbr_spl);
	static void mix_2_1_v(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void mix_2_1_vlr(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2_1_vlrauto(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl);
	static void mix_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void mix_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_1_2i(float out[], const float in[], long nbr_spl);
	static void mix_1_2i_v(float out[], const float in[], long nbr_spl, float vol);
	static void mix_1_2i_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_1_2i_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_2_2i(float out[], const float in_l[], const float in_r[], long nbr_spl);
	static void mix_2_2i_v(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void mix_2_2i_vlr(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2_2i_vlrauto(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_2i_1(float out[], const float in[], long nbr_spl);
	static void mix_2i_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void mix_2i_1_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2i_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_2i_2(float out_l[], float out_r[], const float in[], long nbr_spl);
	static void mix_2i_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol);
	static void mix_2i_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2i_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// Takes its gains as a StereoLevel where copy_2_2_v has a single float; the ramped forms take
	// one for each end of the block.
	static void copy_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl);
	static void copy_mat_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);
	static void copy_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);
	static void mix_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl);
	static void mix_mat_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);
	static void mix_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);

	static void mult_ip_1_1(float data[], const float in[], long nbr_spl);
	// The same input sample multiplies both channels, so one gain curve can drive a stereo pair;
	// mult_ip_2_2 takes a separate curve per channel.
	static void mult_ip_1_2(float data_l[], float data_r[], const float in[], long nbr_spl);
	static void mult_ip_2_2(float data_l[], float data_r[], const float in_l[], const float in_r[], long nbr_spl);

	static void add_cst_1_1(float data[], long nbr_spl, float val);
	static void add_cst_1_2(float data_l[], float data_r[], long nbr_spl, float val);
	// (l, r) becomes (l + r, l - r), not halved.
	static void add_sub_ip_2_2(float data_l[], float data_r[], long nbr_spl);

	// The length is in floats, so an interleaved stereo buffer of n frames needs 2n here; passing
	// n would leave its second half untouched.
	static void clear(float data[], long nbr_spl);
	static void fill(float data[], long nbr_spl, float val);
	static void fill_lr(float data[], long nbr_spl, float val_beg, float val_end);
	static void fill_lrauto(float data[], long nbr_spl, float val_beg, float val_end);
};

}  // namespace dsp
