/*
 * Scales, copies, mixes and fills blocks of float samples: mono, stereo, or stereo interleaved in
 * one buffer. Most methods pair a driver, which loops over the frames and supplies the gain, with
 * a small frame struct that holds the buffer pointers and computes one frame. The suffix picks the
 * driver: _v a constant gain, _vlr a linear ramp, _vlrauto the constant one when both ends are
 * equal. Macros generate the one-gain methods, while the spread, matrix and sample-product ones
 * are written out. No state is kept between calls, and a count of zero or less touches no sample.
 */
#include "dsp/BasicMixing.h"

#include <cstring>

namespace dsp
{

namespace
{

// Drivers: each calls a frame operation f(k, gain...) for k = 0 .. nbr_spl - 1.
// Ramps accumulate their step in single precision, frame by frame.

template <class F>
inline void run_plain(long nbr_spl, F f)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		// Without a gain the call resolves to the one-argument operator(), so a struct used here
		// must declare that overload.
		f(k);
	}
}

template <class F>
inline void run_v(long nbr_spl, float g, F f)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		f(k, g);
	}
}

// The ramp starts on beg and stops one step short of end: 0 to 1 over 4 frames gives 0, 0.25, 0.5,
// 0.75. A following block that begins at end then continues the line without repeating a value.
template <class F>
inline void run_vlr(long nbr_spl, float beg, float end, F f)
{
	// Keeps a zero count out of the division below.
	if (nbr_spl <= 0)
	{
		return;
	}
	const float step = (end - beg) / float(nbr_spl);
	float g = beg;
	for (long k = 0; k < nbr_spl; ++k)
	{
		f(k, g);
		g += step;
	}
}

// The comparison is exact, so even the smallest difference between the ends takes the ramp. With
// equal ends the step would be 0, and the constant loop saves the addition per frame.
template <class F>
inline void run_vlrauto(long nbr_spl, float beg, float end, F f)
{
	if (beg == end)
	{
		run_v(nbr_spl, beg, f);
	}
	else
	{
		run_vlr(nbr_spl, beg, end, f);
	}
}

template <class F>
inline void run_spread_v(long nbr_spl, float gl, float gr, F f)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		f(k, gl, gr);
	}
}

// Each channel has its own ramp over the same frames: left 0 to 1 and right 1 to 0 over 4 frames
// end on 0.75 and 0.25, one step before their targets.
template <class F>
inline void run_spread_vlr(long nbr_spl, float l_beg, float r_beg, float l_end, float r_end, F f)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	// One division serves both steps. Multiplying by the rounded reciprocal can differ in the last
	// bits from the direct division in run_vlr(), so the two kinds of ramp need not match bit for
	// bit.
	const float rec = 1.0f / float(nbr_spl);
	const float step_l = (l_end - l_beg) * rec;
	const float step_r = (r_end - r_beg) * rec;
	float gl = l_beg;
	float gr = r_beg;
	for (long k = 0; k < nbr_spl; ++k)
	{
		f(k, gl, gr);
		gl += step_l;
		gr += step_r;
	}
}

template <class F>
inline void run_mat_v(long nbr_spl, const StereoLevel& lvl, F f)
{
	// The local copy holds the gains fixed for the whole block, even if a write to an output
	// buffer were to change the floats behind lvl.
	const StereoLevel l = lvl;
	for (long k = 0; k < nbr_spl; ++k)
	{
		f(k, l);
	}
}

// The four coefficients ramp independently, each from its value in beg towards its value in end,
// which is left for the frame after the block.
template <class F>
inline void run_mat_vlr(long nbr_spl, const StereoLevel& beg, const StereoLevel& end, F f)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	const float rec = 1.0f / float(nbr_spl);
	StereoLevel step;
	step._l2l = (end._l2l - beg._l2l) * rec;
	step._l2r = (end._l2r - beg._l2r) * rec;
	step._r2l = (end._r2l - beg._r2l) * rec;
	step._r2r = (end._r2r - beg._r2r) * rec;
	StereoLevel l = beg;
	for (long k = 0; k < nbr_spl; ++k)
	{
		f(k, l);
		l._l2l += step._l2l;
		l._l2r += step._l2r;
		l._r2l += step._r2l;
		l._r2r += step._r2r;
	}
}

// The levels match only if all four coefficients do; one that differs, or a NaN, sends the
// _vlrauto methods to the ramp.
inline bool is_same_level(const StereoLevel& a, const StereoLevel& b)
{
	return a._l2l == b._l2l && a._l2r == b._l2r && a._r2l == b._r2l && a._r2r == b._r2r;
}

// Frame operations. Each frame reads all its inputs before writing, so an output
// may be one of the inputs.

struct Scale1
{
	float* data;
	void operator()(long k, float g) const { data[k] = data[k] * g; }
};

// Both channels take the same gain, so the balance between them is kept, also along a ramp.
struct Scale2
{
	float* data_l;
	float* data_r;
	void operator()(long k, float g) const
	{
		data_l[k] = data_l[k] * g;
		data_r[k] = data_r[k] * g;
	}
};

// There is no overload without a gain: the plain copy_1_1() goes through copy_block() instead. The
// same holds for Copy12 and Copy22.
struct Copy11
{
	float* out;
	const float* in;
	void operator()(long k, float g) const { out[k] = in[k] * g; }
};

struct Copy12
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k, float g) const
	{
		// The product is kept before either write, so if out_l is the input buffer, the right
		// output still gets the sample scaled once.
		const float v = in[k] * g;
		out_l[k] = v;
		out_r[k] = v;
	}
};

// The mono result is the sum of the channels, not their average: 0.5 on both sides gives 1. A
// caller that wants the average passes a gain of 0.5.
struct Copy21
{
	float* out;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const { out[k] = in_l[k] + in_r[k]; }
	void operator()(long k, float g) const { out[k] = (in_l[k] + in_r[k]) * g; }
};

struct Copy22
{
	float* out_l;
	float* out_r;
	const float* in_l;
	const float* in_r;
	void operator()(long k, float g) const
	{
		// Reading both sides first allows crossed buffers: with out_l = in_r and out_r = in_l the
		// channels are swapped in place.
		const float l = in_l[k] * g;
		const float r = in_r[k] * g;
		out_l[k] = l;
		out_r[k] = r;
	}
};

// Frame k occupies out[2k] and out[2k + 1], so out must hold twice nbr_spl floats. Inputs 5, 7
// become 5, 5, 7, 7.
struct Copy12i
{
	float* out;
	const float* in;
	void operator()(long k) const
	{
		const float v = in[k];
		out[2 * k] = v;
		out[2 * k + 1] = v;
	}
	void operator()(long k, float g) const
	{
		const float v = in[k] * g;
		out[2 * k] = v;
		out[2 * k + 1] = v;
	}
};

// Left goes to the even positions and right to the odd ones: left 1, 2 and right 3, 4 become 1, 3,
// 2, 4.
struct Copy22i
{
	float* out;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const
	{
		const float l = in_l[k];
		const float r = in_r[k];
		out[2 * k] = l;
		out[2 * k + 1] = r;
	}
	void operator()(long k, float g) const
	{
		const float l = in_l[k] * g;
		const float r = in_r[k] * g;
		out[2 * k] = l;
		out[2 * k + 1] = r;
	}
};

// The count is in frames, so in must hold twice nbr_spl floats: 1, 2, 3, 4 with a count of 2 gives
// 3, 7.
struct Copy2i1
{
	float* out;
	const float* in;
	void operator()(long k) const { out[k] = in[2 * k] + in[2 * k + 1]; }
	void operator()(long k, float g) const { out[k] = (in[2 * k] + in[2 * k + 1]) * g; }
};

// Undoes the layout of Copy22i: even positions go to out_l, odd ones to out_r.
struct Copy2i2
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k) const
	{
		const float l = in[2 * k];
		const float r = in[2 * k + 1];
		out_l[k] = l;
		out_r[k] = r;
	}
	void operator()(long k, float g) const
	{
		const float l = in[2 * k] * g;
		const float r = in[2 * k + 1] * g;
		out_l[k] = l;
		out_r[k] = r;
	}
};

// The Mix structs add to what the output already holds, so the caller must have cleared or written
// that buffer before the first mix into it.
struct Mix11
{
	float* out;
	const float* in;
	void operator()(long k) const { out[k] += in[k]; }
	void operator()(long k, float g) const { out[k] += in[k] * g; }
};

struct Mix12
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k) const
	{
		const float v = in[k];
		out_l[k] += v;
		out_r[k] += v;
	}
	void operator()(long k, float g) const
	{
		const float v = in[k] * g;
		out_l[k] += v;
		out_r[k] += v;
	}
};

// The inputs are summed before the gain, which takes one multiplication per frame: out 1, inputs 2
// and 3 and a gain of 0.5 give 1 + 2.5 = 3.5.
struct Mix21
{
	float* out;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const { out[k] += in_l[k] + in_r[k]; }
	void operator()(long k, float g) const { out[k] += (in_l[k] + in_r[k]) * g; }
};

struct Mix22
{
	float* out_l;
	float* out_r;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const
	{
		// Both inputs are read before the first addition, so out_l may be in_r without the right
		// side picking up the new left value.
		const float l = in_l[k];
		const float r = in_r[k];
		out_l[k] += l;
		out_r[k] += r;
	}
	void operator()(long k, float g) const
	{
		const float l = in_l[k] * g;
		const float r = in_r[k] * g;
		out_l[k] += l;
		out_r[k] += r;
	}
};

// Adds the same sample to both halves of the interleaved pair, so out spans twice nbr_spl floats
// while in spans nbr_spl.
struct Mix12i
{
	float* out;
	const float* in;
	void operator()(long k) const
	{
		const float v = in[k];
		out[2 * k] += v;
		out[2 * k + 1] += v;
	}
	void operator()(long k, float g) const
	{
		const float v = in[k] * g;
		out[2 * k] += v;
		out[2 * k + 1] += v;
	}
};

struct Mix22i
{
	float* out;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const
	{
		out[2 * k] += in_l[k];
		out[2 * k + 1] += in_r[k];
	}
	void operator()(long k, float g) const
	{
		out[2 * k] += in_l[k] * g;
		out[2 * k + 1] += in_r[k] * g;
	}
};

struct Mix2i1
{
	float* out;
	const float* in;
	void operator()(long k) const { out[k] += in[2 * k] + in[2 * k + 1]; }
	void operator()(long k, float g) const { out[k] += (in[2 * k] + in[2 * k + 1]) * g; }
};

// Here the input is the interleaved side; each half of the pair is added to its own output.
struct Mix2i2
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k) const
	{
		const float l = in[2 * k];
		const float r = in[2 * k + 1];
		out_l[k] += l;
		out_r[k] += r;
	}
	void operator()(long k, float g) const
	{
		const float l = in[2 * k] * g;
		const float r = in[2 * k + 1] * g;
		out_l[k] += l;
		out_r[k] += r;
	}
};

// One input is placed between two outputs, with a gain for each: a sample of 2 with gains 0.75 and
// 0.25 gives 1.5 and 0.5.
struct CopySpread
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k, float gl, float gr) const
	{
		const float v = in[k];
		out_l[k] = v * gl;
		out_r[k] = v * gr;
	}
};

struct MixSpread
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k, float gl, float gr) const
	{
		const float v = in[k];
		out_l[k] += v * gl;
		out_r[k] += v * gr;
	}
};

struct Xfade
{
	float* out;
	const float* in_1;
	const float* in_2;
	void operator()(long k, float x) const { out[k] = in_1[k] + (in_2[k] - in_1[k]) * x; }
};

// Coefficients are named from input to output: _r2l is the share of the right input in the left
// output. Inputs 1 and 0.5 with _l2l = 1 and _r2l = 0.5 give a left output of 1.25.
struct CopyMat
{
	float* out_l;
	float* out_r;
	const float* in_l;
	const float* in_r;
	void operator()(long k, const StereoLevel& m) const
	{
		// Each output needs both inputs. Without these copies, working in place would feed the new
		// left value into the right output.
		const float l = in_l[k];
		const float r = in_r[k];
		out_l[k] = l * m._l2l + r * m._r2l;
		out_r[k] = l * m._l2r + r * m._r2r;
	}
};

struct MixMat
{
	float* out_l;
	float* out_r;
	const float* in_l;
	const float* in_r;
	void operator()(long k, const StereoLevel& m) const
	{
		const float l = in_l[k];
		const float r = in_r[k];
		out_l[k] += l * m._l2l + r * m._r2l;
		out_r[k] += l * m._l2r + r * m._r2r;
	}
};

// The driver's gain is itself the sample to store, which turns the constant and ramp drivers into
// fills.
struct Fill
{
	float* data;
	void operator()(long k, float v) const { data[k] = v; }
};

// A whole-block copy; a copy onto itself leaves the buffer as it is.
inline void copy_block(float out[], const float in[], long nbr_spl)
{
	// The count is tested before the cast, as a negative one would become a huge size_t. memcpy()
	// does not allow overlap, so out and in must be either the same pointer or fully separate
	// blocks.
	if (nbr_spl > 0 && out != in)
	{
		std::memcpy(out, in, size_t(nbr_spl) * sizeof(float));
	}
}

}  // namespace

// Strips the parentheses from a macro argument. A parameter list contains commas, so it is passed
// in parentheses to count as one argument and unwrapped where it is used.
#define PLX_UNPAREN(...) __VA_ARGS__

// The three gain forms of a one-gain operation.
#define PLX_GAIN_FORMS(base, Frame, PARAMS, ARGS)                                              \
	void BasicMixing::base##_v(PLX_UNPAREN PARAMS, long nbr_spl, float vol)                    \
	{                                                                                          \
		run_v(nbr_spl, vol, Frame{PLX_UNPAREN ARGS});                                          \
	}                                                                                          \
	void BasicMixing::base##_vlr(PLX_UNPAREN PARAMS, long nbr_spl, float vol_beg, float vol_end) \
	{                                                                                          \
		run_vlr(nbr_spl, vol_beg, vol_end, Frame{PLX_UNPAREN ARGS});                           \
	}                                                                                          \
	void BasicMixing::base##_vlrauto(PLX_UNPAREN PARAMS, long nbr_spl, float vol_beg, float vol_end) \
	{                                                                                          \
		run_vlrauto(nbr_spl, vol_beg, vol_end, Frame{PLX_UNPAREN ARGS});                       \
	}

// The plain form, without a gain multiplication.
#define PLX_PLAIN_FORM(base, Frame, PARAMS, ARGS)               \
	void BasicMixing::base(PLX_UNPAREN PARAMS, long nbr_spl)    \
	{                                                           \
		run_plain(nbr_spl, Frame{PLX_UNPAREN ARGS});            \
	}

// This line defines scale_1_v, scale_1_vlr and scale_1_vlrauto. The last list initialises the
// struct's members in the order they are declared, so both must stay in step: two exchanged
// pointers of the same type would still compile, but swap the channels.
PLX_GAIN_FORMS(scale_1, Scale1, (float data[]), (data))
PLX_GAIN_FORMS(scale_2, Scale2, (float data_l[], float data_r[]), (data_l, data_r))

PLX_GAIN_FORMS(copy_1_1, Copy11, (float out[], const float in[]), (out, in))
PLX_GAIN_FORMS(copy_1_2, Copy12, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in))
PLX_GAIN_FORMS(copy_2_1, Copy21, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r))
PLX_GAIN_FORMS(copy_2_2, Copy22, (float out_l[], float out_r[], const float in_l[], const float in_r[]), (out_l, out_r, in_l, in_r))
PLX_GAIN_FORMS(copy_1_2i, Copy12i, (float out[], const float in[]), (out, in))
PLX_GAIN_FORMS(copy_2_2i, Copy22i, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r))
PLX_GAIN_FORMS(copy_2i_1, Copy2i1, (float out[], const float in[]), (out, in))
PLX_GAIN_FORMS(copy_2i_2, Copy2i2, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in))

PLX_PLAIN_FORM(copy_2_1, Copy21, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r))
PLX_PLAIN_FORM(copy_1_2i, Copy12i, (float out[], const float in[]), (out, in))
PLX_PLAIN_FORM(copy_2_2i, Copy22i, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r))
PLX_PLAIN_FORM(copy_2i_1, Copy2i1, (float out[], const float in[]), (out, in))
PLX_PLAIN_FORM(copy_2i_2, Copy2i2, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in))

void BasicMixing::copy_1_1(float out[], const float in[], long nbr_spl)
{
	copy_block(out, in, nbr_spl);
}

void BasicMixing::copy_1_2(float out_l[], float out_r[], const float in[], long nbr_spl)
{
	// If in is one of the outputs, the copy onto itself is skipped and the other output still
	// reads unchanged samples.
	copy_block(out_l, in, nbr_spl);
	copy_block(out_r, in, nbr_spl);
}

void BasicMixing::copy_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl)
{
	// The left block is finished before the right one starts, unlike the frame-by-frame gain
	// forms. So out_l must not be in_r here, or the right output would receive the left input.
	copy_block(out_l, in_l, nbr_spl);
	copy_block(out_r, in_r, nbr_spl);
}

// Mixing has to read the output as well, so all its plain forms run frame by frame instead of
// through copy_block().
PLX_GAIN_FORMS(mix_1_1, Mix11, (float out[], const float in[]), (out, in))
PLX_GAIN_FORMS(mix_1_2, Mix12, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in))
PLX_GAIN_FORMS(mix_2_1, Mix21, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r))
PLX_GAIN_FORMS(mix_2_2, Mix22, (float out_l[], float out_r[], const float in_l[], const float in_r[]), (out_l, out_r, in_l, in_r))
PLX_GAIN_FORMS(mix_1_2i, Mix12i, (float out[], const float in[]), (out, in))
PLX_GAIN_FORMS(mix_2_2i, Mix22i, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r))
PLX_GAIN_FORMS(mix_2i_1, Mix2i1, (float out[], const float in[]), (out, in))
PLX_GAIN_FORMS(mix_2i_2, Mix2i2, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in))

PLX_PLAIN_FORM(mix_1_1, Mix11, (float out[], const float in[]), (out, in))
PLX_PLAIN_FORM(mix_1_2, Mix12, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in))
PLX_PLAIN_FORM(mix_2_1, Mix21, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r))
PLX_PLAIN_FORM(mix_2_2, Mix22, (float out_l[], float out_r[], const float in_l[], const float in_r[]), (out_l, out_r, in_l, in_r))
PLX_PLAIN_FORM(mix_1_2i, Mix12i, (float out[], const float in[]), (out, in))
PLX_PLAIN_FORM(mix_2_2i, Mix22i, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r))
PLX_PLAIN_FORM(mix_2i_1, Mix2i1, (float out[], const float in[]), (out, in))
PLX_PLAIN_FORM(mix_2i_2, Mix2i2, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in))

PLX_GAIN_FORMS(copy_xfade_2_1, Xfade, (float out[], const float in_1[], const float in_2[]), (out, in_1, in_2))

#undef PLX_PLAIN_FORM
#undef PLX_GAIN_FORMS
#undef PLX_UNPAREN

void BasicMixing::copy_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r)
{
	run_spread_v(nbr_spl, vol_l, vol_r, CopySpread{out_l, out_r, in});
}

void BasicMixing::copy_spread_1_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l_beg, float vol_r_beg, float vol_l_end, float vol_r_end)
{
	run_spread_vlr(nbr_spl, vol_l_beg, vol_r_beg, vol_l_end, vol_r_end, CopySpread{out_l, out_r, in});
}

void BasicMixing::copy_spread_1_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l_beg, float vol_r_beg, float vol_l_end, float vol_r_end)
{
	// Both channels must be steady to take the constant path. If only one moves, both go through
	// the ramp, the steady one with a step of 0.
	if (vol_l_beg == vol_l_end && vol_r_beg == vol_r_end)
	{
		copy_spread_1_2_v(out_l, out_r, in, nbr_spl, vol_l_beg, vol_r_beg);
	}
	else
	{
		copy_spread_1_2_vlr(out_l, out_r, in, nbr_spl, vol_l_beg, vol_r_beg, vol_l_end, vol_r_end);
	}
}

void BasicMixing::mix_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r)
{
	run_spread_v(nbr_spl, vol_l, vol_r, MixSpread{out_l, out_r, in});
}

void BasicMixing::mix_spread_1_2_vlr(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l_beg, float vol_r_beg, float vol_l_end, float vol_r_end)
{
	run_spread_vlr(nbr_spl, vol_l_beg, vol_r_beg, vol_l_end, vol_r_end, MixSpread{out_l, out_r, in});
}

void BasicMixing::mix_spread_1_2_vlrauto(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l_beg, float vol_r_beg, float vol_l_end, float vol_r_end)
{
	// The same test as in the copying version, so a steady stereo gain costs no ramp additions.
	if (vol_l_beg == vol_l_end && vol_r_beg == vol_r_end)
	{
		mix_spread_1_2_v(out_l, out_r, in, nbr_spl, vol_l_beg, vol_r_beg);
	}
	else
	{
		mix_spread_1_2_vlr(out_l, out_r, in, nbr_spl, vol_l_beg, vol_r_beg, vol_l_end, vol_r_end);
	}
}

void BasicMixing::copy_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl)
{
	run_mat_v(nbr_spl, lvl, CopyMat{out_l, out_r, in_l, in_r});
}

void BasicMixing::copy_mat_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	run_mat_vlr(nbr_spl, lvl_beg, lvl_end, CopyMat{out_l, out_r, in_l, in_r});
}

void BasicMixing::copy_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	// With equal levels either end would do, so the first is passed on as the constant matrix.
	if (is_same_level(lvl_beg, lvl_end))
	{
		copy_mat_2_2_v(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg);
	}
	else
	{
		copy_mat_2_2_vlr(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg, lvl_end);
	}
}

void BasicMixing::mix_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl)
{
	run_mat_v(nbr_spl, lvl, MixMat{out_l, out_r, in_l, in_r});
}

void BasicMixing::mix_mat_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	run_mat_vlr(nbr_spl, lvl_beg, lvl_end, MixMat{out_l, out_r, in_l, in_r});
}

void BasicMixing::mix_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	if (is_same_level(lvl_beg, lvl_end))
	{
		mix_mat_2_2_v(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg);
	}
	else
	{
		mix_mat_2_2_vlr(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg, lvl_end);
	}
}

// Works as a gain per sample: in can hold a rendered envelope that shapes data. If in is data
// itself, the samples are squared.
void BasicMixing::mult_ip_1_1(float data[], const float in[], long nbr_spl)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		data[k] = data[k] * in[k];
	}
}

void BasicMixing::mult_ip_1_2(float data_l[], float data_r[], const float in[], long nbr_spl)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		// The factor is read before data_l is written, so in may be data_l and the right channel
		// is still multiplied by the old value.
		const float v = in[k];
		data_l[k] = data_l[k] * v;
		data_r[k] = data_r[k] * v;
	}
}

void BasicMixing::mult_ip_2_2(float data_l[], float data_r[], const float in_l[], const float in_r[], long nbr_spl)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		// Both factors are saved first, so the factors of one channel may be the samples of the
		// other.
		const float l = in_l[k];
		const float r = in_r[k];
		data_l[k] = data_l[k] * l;
		data_r[k] = data_r[k] * r;
	}
}

void BasicMixing::add_cst_1_1(float data[], long nbr_spl, float val)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		data[k] = data[k] + val;
	}
}

void BasicMixing::add_cst_1_2(float data_l[], float data_r[], long nbr_spl, float val)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		data_l[k] = data_l[k] + val;
		data_r[k] = data_r[k] + val;
	}
}

void BasicMixing::add_sub_ip_2_2(float data_l[], float data_r[], long nbr_spl)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		// Both old values are needed for both results: 3 and 1 become 4 and 2. A second call gives
		// 6 and 2, the original pair doubled, so a round trip needs a gain of 0.5.
		const float l = data_l[k];
		const float r = data_r[k];
		data_l[k] = l + r;
		data_r[k] = l - r;
	}
}

void BasicMixing::clear(float data[], long nbr_spl)
{
	// The guard keeps a negative count from turning into a huge size. Zero bytes read back as 0.0f
	// in the IEEE 754 format.
	if (nbr_spl > 0)
	{
		std::memset(data, 0, size_t(nbr_spl) * sizeof(float));
	}
}

void BasicMixing::fill(float data[], long nbr_spl, float val)
{
	run_v(nbr_spl, val, Fill{data});
}

// The last sample stays one step before val_end: 1 to 3 over 4 samples writes 1, 1.5, 2, 2.5.
// Consecutive blocks join smoothly when each starts at the previous val_end.
void BasicMixing::fill_lr(float data[], long nbr_spl, float val_beg, float val_end)
{
	run_vlr(nbr_spl, val_beg, val_end, Fill{data});
}

// Equal ends write a constant, otherwise this gives the same samples as fill_lr().
void BasicMixing::fill_lrauto(float data[], long nbr_spl, float val_beg, float val_end)
{
	run_vlrauto(nbr_spl, val_beg, val_end, Fill{data});
}

}  // namespace dsp
