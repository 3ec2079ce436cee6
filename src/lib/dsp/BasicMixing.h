/*
 * Declares the scalar kernels that define what each mixing operation means, and that the SSE and
 * AVX2 classes call for frames too few to fill a vector. The functions are static and get their
 * buffers, counts and gains as arguments, so no state passes between calls; a caller that wants a
 * smooth gain carries the end value of one ramp into the start of the next. In the names the first
 * number is the channel count read and the second the count written. The copy family overwrites
 * its outputs, while the mix family adds to what they already hold.
 */
#pragma once

#include "dsp/StereoLevel.h"

namespace dsp
{

// Block kernels on 32-bit float buffers; the reference results for every mixing
// operation. Portable scalar code with no alignment requirement.
//
// Arguments: written buffers, then read-only buffers, then the frame count, then the
// gain. "2i" is one interleaved stereo buffer (2 * nbr_spl floats). Forms: _v constant
// gain; _vlr gain ramp whose end value lies one step past the block, so a following
// block starting at vol_end continues the line; _vlrauto takes the constant path when
// the ramp does not move. An output may be the very same buffer as an input; any other
// overlap is not allowed. A count of 0 touches nothing.
class BasicMixing
{
public:
	// Works in place. The SSE twin comes here with the pointer already advanced: for 10 frames it
	// does 8 itself, then calls this with data + 8 and a count of 2.
	static void scale_1_v(float data[], long nbr_spl, float vol);
	// Four frames from 0 to 1 get the gains 0, 0.25, 0.5 and 0.75. The value 1 belongs to the
	// first frame of the next block, so passing vol_end there as vol_beg neither repeats nor skips
	// a step.
	static void scale_1_vlr(float data[], long nbr_spl, float vol_beg, float vol_end);
	// Suits callers that keep a previous and a current gain and do not know whether they differ.
	// The vector twins compare the two floats exactly, so even a difference in the last bit takes
	// the ramp.
	static void scale_1_vlrauto(float data[], long nbr_spl, float vol_beg, float vol_end);

	// Both channels get the same gain on the same frame, so the balance between them does not
	// change.
	static void scale_2_v(float data_l[], float data_r[], long nbr_spl, float vol);
	static void scale_2_vlr(float data_l[], float data_r[], long nbr_spl, float vol_beg, float vol_end);
	static void scale_2_vlrauto(float data_l[], float data_r[], long nbr_spl, float vol_beg, float vol_end);

	// The plain form has no gain argument and changes no sample value; the three forms below it
	// multiply on the way.
	static void copy_1_1(float out[], const float in[], long nbr_spl);
	static void copy_1_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void copy_1_1_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_1_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// The input goes to both outputs at full level, with no reduction for the doubling. Use
	// copy_spread_1_2_v when the two sides need different gains.
	static void copy_1_2(float out_l[], float out_r[], const float in[], long nbr_spl);
	static void copy_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol);
	static void copy_1_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_1_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// The channels are summed, not averaged: 0.75 and 0.5 give 1.25. A caller that wants the
	// average passes a gain of 0.5 to the _v form.
	static void copy_2_1(float out[], const float in_l[], const float in_r[], long nbr_spl);
	static void copy_2_1_v(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void copy_2_1_vlr(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2_1_vlrauto(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	// The vector twins load both inputs of a vector before they store either output, which is what
	// lets an output share a buffer with an input.
	static void copy_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl);
	static void copy_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void copy_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	// Frame k lands in out[2 * k] and out[2 * k + 1], so out must hold twice as many floats as in.
	static void copy_1_2i(float out[], const float in[], long nbr_spl);
	static void copy_1_2i_v(float out[], const float in[], long nbr_spl, float vol);
	static void copy_1_2i_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_1_2i_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// Left goes to the even positions and right to the odd ones: left 1, 2 and right 3, 4 become
	// 1, 3, 2, 4.
	static void copy_2_2i(float out[], const float in_l[], const float in_r[], long nbr_spl);
	static void copy_2_2i_v(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void copy_2_2i_vlr(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2_2i_vlrauto(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	// Sums the two floats of each frame without halving: 1, 3, 2, 4 becomes 4, 6. The count is in
	// frames, so in is read for 2 * nbr_spl floats.
	static void copy_2i_1(float out[], const float in[], long nbr_spl);
	static void copy_2i_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void copy_2i_1_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2i_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// Undoes copy_2_2i: 1, 3, 2, 4 gives left 1, 2 and right 3, 4.
	static void copy_2i_2(float out_l[], float out_r[], const float in[], long nbr_spl);
	static void copy_2i_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol);
	static void copy_2i_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void copy_2i_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// Adds to the output, so the output must hold defined values before the first mix into it.
	// Start a bus with clear, or use the matching copy form for the first source.
	static void mix_1_1(float out[], const float in[], long nbr_spl);
	static void mix_1_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void mix_1_1_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_1_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_1_2(float out_l[], float out_r[], const float in[], long nbr_spl);
	static void mix_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol);
	static void mix_1_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_1_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// Both inputs are added to the one output at full level, so three values of 0.5 meet as 1.5;
	// nothing here limits the sum.
	static void mix_2_1(float out[], const float in_l[], const float in_r[], long nbr_spl);
	static void mix_2_1_v(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void mix_2_1_vlr(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2_1_vlrauto(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl);
	static void mix_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void mix_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	// The output is interleaved and already filled: the same input sample is added to both floats
	// of its frame.
	static void mix_1_2i(float out[], const float in[], long nbr_spl);
	static void mix_1_2i_v(float out[], const float in[], long nbr_spl, float vol);
	static void mix_1_2i_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_1_2i_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_2_2i(float out[], const float in_l[], const float in_r[], long nbr_spl);
	static void mix_2_2i_v(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol);
	static void mix_2_2i_vlr(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2_2i_vlrauto(float out[], const float in_l[], const float in_r[], long nbr_spl, float vol_beg, float vol_end);

	// Each output frame gains the sum of the two interleaved floats of that frame, not their mean.
	static void mix_2i_1(float out[], const float in[], long nbr_spl);
	static void mix_2i_1_v(float out[], const float in[], long nbr_spl, float vol);
	static void mix_2i_1_vlr(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2i_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	static void mix_2i_2(float out_l[], float out_r[], const float in[], long nbr_spl);
	static void mix_2i_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol);
	static void mix_2i_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);
	static void mix_2i_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_beg, float vol_end);

	// One gain per output, where copy_1_2_v has one for both: an input of 0.5 with vol_l 1 and
	// vol_r 0.5 gives 0.5 on the left and 0.25 on the right.
	static void copy_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r);
	// The two start gains come first and then the two end gains; they are not paired by channel.
	// All four are plain floats, so a swapped pair still compiles.
	static void copy_spread_1_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l_beg, float vol_r_beg, float vol_l_end, float vol_r_end);
	static void copy_spread_1_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l_beg, float vol_r_beg, float vol_l_end, float vol_r_end);
	static void mix_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r);
	static void mix_spread_1_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l_beg, float vol_r_beg, float vol_l_end, float vol_r_end);
	static void mix_spread_1_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l_beg, float vol_r_beg, float vol_l_end, float vol_r_end);

	// xf 0 gives in_1, 1 gives in_2.
	static void copy_xfade_2_1_v(float out[], const float in_1[], const float in_2[], long nbr_spl, float xf);
	// The mix position ramps as a gain does: xf_end is the position of the first frame after the
	// block, not of the last one inside it.
	static void copy_xfade_2_1_vlr(float out[], const float in_1[], const float in_2[], long nbr_spl, float xf_beg, float xf_end);
	static void copy_xfade_2_1_vlrauto(float out[], const float in_1[], const float in_2[], long nbr_spl, float xf_beg, float xf_end);

	// The left output is in_l * _l2l + in_r * _r2l and the right one is in_l * _l2r + in_r * _r2r.
	// With _l2l and _r2r at 1 and the other two at 0 this is a plain copy; with those pairs
	// exchanged the channels swap.
	static void copy_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl);
	// The four gains move along their own lines over the same frames, so some may rise while
	// others fall or stay.
	static void copy_mat_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);
	static void copy_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);
	static void mix_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl);
	static void mix_mat_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);
	static void mix_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end);

	// Multiplies data by in, frame by frame, and leaves the result in data. With a ramp from
	// fill_lr in one of the buffers this applies an envelope.
	static void mult_ip_1_1(float data[], const float in[], long nbr_spl);
	// One input row multiplies both channels, so they follow the same envelope; mult_ip_2_2 takes
	// a row for each channel.
	static void mult_ip_1_2(float data_l[], float data_r[], const float in[], long nbr_spl);
	static void mult_ip_2_2(float data_l[], float data_r[], const float in_l[], const float in_r[], long nbr_spl);

	// Adds the same offset to the samples in place, where the scale functions multiply.
	static void add_cst_1_1(float data[], long nbr_spl, float val);
	static void add_cst_1_2(float data_l[], float data_r[], long nbr_spl, float val);
	// (l, r) becomes (l + r, l - r), not halved.
	static void add_sub_ip_2_2(float data_l[], float data_r[], long nbr_spl);

	// The count is in floats here, so an interleaved stereo buffer needs twice its frame count.
	static void clear(float data[], long nbr_spl);
	static void fill(float data[], long nbr_spl, float val);
	// Writes the line itself instead of applying it: 0 to 1 over 4 frames stores 0, 0.25, 0.5,
	// 0.75, and a following call that starts at 1 carries on.
	static void fill_lr(float data[], long nbr_spl, float val_beg, float val_end);
	static void fill_lrauto(float data[], long nbr_spl, float val_beg, float val_end);
};

}  // namespace dsp
