/*
 * Processes mixing operations 4 frames at a time in SSE registers and leaves the last 1 to 3
 * frames to the function of the same operation in BasicMixing. Each operation has two halves: a
 * driver walks the block and works out the gains, and a small function object does the loads,
 * arithmetic and stores for the 4 frames it is told. Macros join the two for the one-gain
 * operations, while the matrix and in-place ones are written out at the end. A ramp is handed over
 * with the gain reached so far, so the scalar frames continue the same line. The only shared data
 * are two constant tables, so calls do not affect one another except through their buffers.
 */
#include "dsp/BasicMixingSseGccAlign.h"

#include "dsp/BasicMixing.h"

#if !defined(__SSE__)
#error "The vector mixing kernels need SSE."
#endif

#include <xmmintrin.h>

namespace dsp
{

// Lane numbers for the start of a ramp: multiplied by the step they give the offsets of the first
// 4 frames. The 16-byte alignment is required, as _mm_load_ps faults on an unaligned address.
alignas(16) const float BasicMixingSseGccAlign_0123[4] = { 0, 1, 2, 3 };
// Turns a step per frame into a step per vector. It is loaded like the table above and needs the
// same alignment.
alignas(16) const float BasicMixingSseGccAlign_4[4] = { 4, 4, 4, 4 };

namespace
{

// Unaligned loads and stores: as fast as the aligned ones on aligned buffers, and a
// buffer that is not 16-byte aligned is still processed instead of faulting.
inline __m128 ld(const float* p)
{
	return _mm_loadu_ps(p);
}

inline void st(float* p, __m128 v)
{
	_mm_storeu_ps(p, v);
}

// (x0 .. x3), (x4 .. x7) -> left (x0, x2, x4, x6) and right (x1, x3, x5, x7).
inline void split_2i(const float* p, __m128& l, __m128& r)
{
	const __m128 x0 = ld(p);
	const __m128 x1 = ld(p + 4);
	// The two right-hand numbers of the mask pick lanes of x0 for the low half, the two left-hand
	// ones lanes of x1 for the high half. From the floats 1 to 8 this takes 1, 3, 5, 7, and the
	// next line takes 2, 4, 6, 8.
	l = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(2, 0, 2, 0));
	r = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(3, 1, 3, 1));
}

// Inverse of split_2i.
inline void join_2i(float* p, __m128 l, __m128 r)
{
	// Left 1, 2, 3, 4 and right 5, 6, 7, 8 are stored as 1, 5, 2, 6 and then 3, 7, 4, 8. Both
	// vectors come in registers, so writing p cannot disturb them.
	st(p, _mm_unpacklo_ps(l, r));
	st(p + 4, _mm_unpackhi_ps(l, r));
}

inline __m128 mul(__m128 a, __m128 b)
{
	return _mm_mul_ps(a, b);
}

inline __m128 add(__m128 a, __m128 b)
{
	return _mm_add_ps(a, b);
}

// Drivers: block(k, ...) processes frames k .. k + 3; rem(k, r, ...) hands the last
// r < 4 frames to the portable twin.

template <class B, class R>
inline void vec_plain(long nbr_spl, B block, R rem)
{
	// For 11 frames this calls block(0) and block(4), then rem(8, 3). With a count of 0 neither is
	// called, so no buffer is touched.
	long k = 0;
	for (; k + 4 <= nbr_spl; k += 4)
	{
		block(k);
	}
	if (k < nbr_spl)
	{
		rem(k, nbr_spl - k);
	}
}

// Driver for one constant. The value need not be a gain: the fill and add_cst functions pass their
// value through g, and the block decides what to do with it.
template <class B, class R>
inline void vec_v(long nbr_spl, float g, B block, R rem)
{
	const __m128 gv = _mm_set1_ps(g);
	long k = 0;
	for (; k + 4 <= nbr_spl; k += 4)
	{
		block(k, gv);
	}
	if (k < nbr_spl)
	{
		rem(k, nbr_spl - k);
	}
}

// Lane gains start + step * (0 1 2 3), advanced by 4 * step per vector. The remainder
// ramps on from the gain the next frame would get, towards the caller's end value.
template <class B, class R>
inline void vec_vlr(long nbr_spl, float beg, float end, B block, R rem)
{
	// Leaves before the division by nbr_spl below, which would otherwise divide by zero on an
	// empty block.
	if (nbr_spl <= 0)
	{
		return;
	}
	// Too short for one vector, so the scalar twin runs the whole ramp from the caller's own start
	// value.
	if (nbr_spl < 4)
	{
		rem(0, nbr_spl, beg);
		return;
	}
	// Dividing by the frame count, not the count less one, puts the end value on the first frame
	// after the block. From 0 to 1 over 8 frames the step is 0.125, the first vector holds 0,
	// 0.125, 0.25, 0.375, and inc is 0.5.
	const __m128 step = _mm_set1_ps((end - beg) / float(nbr_spl));
	__m128 g = add(mul(step, _mm_load_ps(BasicMixingSseGccAlign_0123)), _mm_set1_ps(beg));
	const __m128 inc = mul(step, _mm_load_ps(BasicMixingSseGccAlign_4));
	long k = 0;
	for (; k + 4 <= nbr_spl; k += 4)
	{
		block(k, g);
		// The gain is built up by repeated addition, so its rounding depends on the number of
		// vectors done. It is advanced after the block has run and therefore always belongs to
		// frame k of the next pass.
		g = add(g, inc);
	}
	if (k < nbr_spl)
	{
		// Lane 0 of g is the gain of frame k. From 0 to 1 over 10 frames two vectors are done and
		// about 0.8 is left there; the twin then ramps from 0.8 to 1 over 2 frames, which gives
		// 0.8 and 0.9, the same slope as before.
		rem(k, nbr_spl - k, _mm_cvtss_f32(g));
	}
}

// The four matrix gains for one vector of frames. With a constant level the 4 lanes of a member
// are equal; in a ramp each lane belongs to its own frame.
struct MatVec
{
	__m128 l2l;
	__m128 l2r;
	__m128 r2l;
	__m128 r2r;
};

// Matrix counterpart of vec_v. The level is spread to vectors once, and the remainder function
// gets no gain because its caller still has the unchanged level at hand.
template <class B, class R>
inline void vec_mat_v(long nbr_spl, const StereoLevel& lvl, B block, R rem)
{
	const MatVec m { _mm_set1_ps(lvl._l2l), _mm_set1_ps(lvl._l2r), _mm_set1_ps(lvl._r2l), _mm_set1_ps(lvl._r2r) };
	long k = 0;
	for (; k + 4 <= nbr_spl; k += 4)
	{
		block(k, m);
	}
	if (k < nbr_spl)
	{
		rem(k, nbr_spl - k);
	}
}

// Matrix counterpart of vec_vlr: four independent ramps over the same frames, with the same
// treatment of empty and short blocks.
template <class B, class R>
inline void vec_mat_vlr(long nbr_spl, const StereoLevel& beg, const StereoLevel& end, B block, R rem)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	if (nbr_spl < 4)
	{
		rem(0, nbr_spl, beg);
		return;
	}
	// One division serves the four steps. Multiplying by this rounded reciprocal can differ in the
	// last bit from the direct division in vec_vlr, so the two drivers need not give identical
	// ramps.
	const float rec = 1.0f / float(nbr_spl);
	const __m128 lanes = _mm_load_ps(BasicMixingSseGccAlign_0123);
	const __m128 four = _mm_load_ps(BasicMixingSseGccAlign_4);
	const __m128 s_l2l = _mm_set1_ps((end._l2l - beg._l2l) * rec);
	const __m128 s_l2r = _mm_set1_ps((end._l2r - beg._l2r) * rec);
	const __m128 s_r2l = _mm_set1_ps((end._r2l - beg._r2l) * rec);
	const __m128 s_r2r = _mm_set1_ps((end._r2r - beg._r2r) * rec);
	// Start gains for frames 0 to 3, one per lane. Every member must also be advanced in the loop
	// below, or that path of the matrix would repeat its first 4 gains through the block.
	MatVec m {
		add(mul(s_l2l, lanes), _mm_set1_ps(beg._l2l)),
		add(mul(s_l2r, lanes), _mm_set1_ps(beg._l2r)),
		add(mul(s_r2l, lanes), _mm_set1_ps(beg._r2l)),
		add(mul(s_r2r, lanes), _mm_set1_ps(beg._r2r))
	};
	const MatVec inc { mul(s_l2l, four), mul(s_l2r, four), mul(s_r2l, four), mul(s_r2r, four) };
	long k = 0;
	for (; k + 4 <= nbr_spl; k += 4)
	{
		block(k, m);
		m.l2l = add(m.l2l, inc.l2l);
		m.l2r = add(m.l2r, inc.l2r);
		m.r2l = add(m.r2l, inc.r2l);
		m.r2r = add(m.r2r, inc.r2r);
	}
	if (k < nbr_spl)
	{
		// Lane 0 of each member is the gain that frame k should get. Gathered in a StereoLevel
		// they become the start of the scalar twin's ramp.
		StereoLevel next;
		next._l2l = _mm_cvtss_f32(m.l2l);
		next._l2r = _mm_cvtss_f32(m.l2r);
		next._r2l = _mm_cvtss_f32(m.r2l);
		next._r2r = _mm_cvtss_f32(m.r2r);
		rem(k, nbr_spl - k, next);
	}
}

// Exact comparison of the four gains, in the same form as the one in BasicMixingAvx, so both
// classes choose between constant and ramp alike. With a tolerance, a slow ramp would be held
// still and then jump at the block border.
bool is_same_level(const StereoLevel& a, const StereoLevel& b)
{
	return a._l2l == b._l2l && a._l2r == b._l2r && a._r2l == b._r2l && a._r2r == b._r2r;
}

// Vector blocks of 4 frames at frame k; all inputs are loaded before any store, so
// an output may be one of the inputs.

struct Scale1
{
	float* data;
	// The same operator serves constant and ramped gain, since g has equal lanes from vec_v and
	// one gain per frame from vec_vlr. k counts from the start of the block, so the pointers are
	// never moved.
	void operator()(long k, __m128 g) const { st(data + k, mul(ld(data + k), g)); }
};

// One gain vector is applied to both rows, so in a ramp the two channels of a frame share the same
// gain.
struct Scale2
{
	float* data_l;
	float* data_r;
	void operator()(long k, __m128 g) const
	{
		st(data_l + k, mul(ld(data_l + k), g));
		st(data_r + k, mul(ld(data_r + k), g));
	}
};

// The operator without g is called by vec_plain, the one with g by vec_v and vec_vlr. The function
// objects below that have both follow the same split.
struct Copy11
{
	float* out;
	const float* in;
	void operator()(long k) const { st(out + k, ld(in + k)); }
	void operator()(long k, __m128 g) const { st(out + k, mul(ld(in + k), g)); }
};

// put takes the vector by value after the load, so the input may be the same buffer as either
// output.
struct Copy12
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k) const { put(k, ld(in + k)); }
	void operator()(long k, __m128 g) const { put(k, mul(ld(in + k), g)); }
	void put(long k, __m128 v) const
	{
		st(out_l + k, v);
		st(out_r + k, v);
	}
};

// The channels are added first and the sum is scaled once, with no halving: 0.75 and 0.5 at a gain
// of 0.5 give 0.625.
struct Copy21
{
	float* out;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const { st(out + k, add(ld(in_l + k), ld(in_r + k))); }
	void operator()(long k, __m128 g) const { st(out + k, mul(add(ld(in_l + k), ld(in_r + k)), g)); }
};

struct Copy22
{
	float* out_l;
	float* out_r;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const
	{
		// Both rows must be in registers before the first store. If out_l is the same buffer as
		// in_r, loading the right row after that store would read the left one back.
		const __m128 l = ld(in_l + k);
		const __m128 r = ld(in_r + k);
		st(out_l + k, l);
		st(out_r + k, r);
	}
	void operator()(long k, __m128 g) const
	{
		const __m128 l = mul(ld(in_l + k), g);
		const __m128 r = mul(ld(in_r + k), g);
		st(out_l + k, l);
		st(out_r + k, r);
	}
};

struct Copy12i
{
	float* out;
	const float* in;
	void operator()(long k) const { put(k, ld(in + k)); }
	void operator()(long k, __m128 g) const { put(k, mul(ld(in + k), g)); }
	// Four frames fill 8 floats, hence the offset of 2 * k. Joining a with itself writes each
	// sample twice: a0, a0, a1, a1, then a2, a2, a3, a3.
	void put(long k, __m128 a) const { join_2i(out + 2 * k, a, a); }
};

struct Copy22i
{
	float* out;
	const float* in_l;
	const float* in_r;
	// The two rows are loaded as arguments, before join_2i stores anything. Frames 4 to 7 go to
	// the floats 8 to 15 of the output.
	void operator()(long k) const { join_2i(out + 2 * k, ld(in_l + k), ld(in_r + k)); }
	void operator()(long k, __m128 g) const { join_2i(out + 2 * k, mul(ld(in_l + k), g), mul(ld(in_r + k), g)); }
};

// Reads 8 floats from 2 * k for the 4 it writes at k. With out equal to in, the vector stores stay
// behind the next load: after frames 0 to 3 the floats 0 to 3 are written and reading goes on at
// float 8.
struct Copy2i1
{
	float* out;
	const float* in;
	void operator()(long k) const
	{
		__m128 l;
		__m128 r;
		split_2i(in + 2 * k, l, r);
		st(out + k, add(l, r));
	}
	void operator()(long k, __m128 g) const
	{
		__m128 l;
		__m128 r;
		split_2i(in + 2 * k, l, r);
		st(out + k, mul(add(l, r), g));
	}
};

struct Copy2i2
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k) const
	{
		__m128 l;
		__m128 r;
		// The interleaved vectors are split in registers before either output is stored, so an
		// output may be the input buffer for these frames.
		split_2i(in + 2 * k, l, r);
		st(out_l + k, l);
		st(out_r + k, r);
	}
	void operator()(long k, __m128 g) const
	{
		__m128 l;
		__m128 r;
		split_2i(in + 2 * k, l, r);
		st(out_l + k, mul(l, g));
		st(out_r + k, mul(r, g));
	}
};

// Adds to the old output, and the gain applies to the input only, not to what was mixed in before.
struct Mix11
{
	float* out;
	const float* in;
	void operator()(long k) const { st(out + k, add(ld(out + k), ld(in + k))); }
	void operator()(long k, __m128 g) const { st(out + k, add(ld(out + k), mul(ld(in + k), g))); }
};

struct Mix12
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k) const { put(k, ld(in + k)); }
	void operator()(long k, __m128 g) const { put(k, mul(ld(in + k), g)); }
	void put(long k, __m128 v) const
	{
		// The right output is loaded after the left is stored. If both pointers named one buffer,
		// v would be added to it twice, so the outputs must be separate.
		st(out_l + k, add(ld(out_l + k), v));
		st(out_r + k, add(ld(out_r + k), v));
	}
};

// The inputs go into the output one after the other, unlike the portable twin.
struct Mix21
{
	// The order shows in the last bits. With 16777216 in the output and 1 in both inputs, adding
	// one after the other leaves 16777216, as each sum rounds back, while adding the inputs first
	// would give 16777218.
	float* out;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const { st(out + k, add(add(ld(out + k), ld(in_l + k)), ld(in_r + k))); }
	void operator()(long k, __m128 g) const
	{
		st(out + k, add(add(ld(out + k), mul(ld(in_l + k), g)), mul(ld(in_r + k), g)));
	}
};

// Both inputs are loaded, and scaled if there is a gain, before put stores anything, so an input
// may share a buffer with an output.
struct Mix22
{
	float* out_l;
	float* out_r;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const { put(k, ld(in_l + k), ld(in_r + k)); }
	void operator()(long k, __m128 g) const { put(k, mul(ld(in_l + k), g), mul(ld(in_r + k), g)); }
	void put(long k, __m128 l, __m128 r) const
	{
		st(out_l + k, add(ld(out_l + k), l));
		st(out_r + k, add(ld(out_r + k), r));
	}
};

struct Mix12i
{
	float* out;
	const float* in;
	void operator()(long k) const { put(k, ld(in + k)); }
	void operator()(long k, __m128 g) const { put(k, mul(ld(in + k), g)); }
	void put(long k, __m128 a) const
	{
		// p is the first float of frame k. The low unpack gives a0, a0, a1, a1 for frames k and k
		// + 1, and the high one the next two frames, so both floats of a frame get the same
		// addition.
		float* p = out + 2 * k;
		st(p, add(ld(p), _mm_unpacklo_ps(a, a)));
		st(p + 4, add(ld(p + 4), _mm_unpackhi_ps(a, a)));
	}
};

struct Mix22i
{
	float* out;
	const float* in_l;
	const float* in_r;
	void operator()(long k) const { put(k, ld(in_l + k), ld(in_r + k)); }
	void operator()(long k, __m128 g) const { put(k, mul(ld(in_l + k), g), mul(ld(in_r + k), g)); }
	void put(long k, __m128 l, __m128 r) const
	{
		// Interleaves the two rows in registers and adds them to the 8 floats already there, which
		// saves splitting the output and joining it again.
		float* p = out + 2 * k;
		st(p, add(ld(p), _mm_unpacklo_ps(l, r)));
		st(p + 4, add(ld(p + 4), _mm_unpackhi_ps(l, r)));
	}
};

struct Mix2i1
{
	float* out;
	const float* in;
	void operator()(long k) const
	{
		__m128 l;
		__m128 r;
		split_2i(in + 2 * k, l, r);
		// The two channels are added together first and then to the output, unlike in Mix21; with
		// a gain the sum is scaled once before it is added.
		st(out + k, add(ld(out + k), add(l, r)));
	}
	void operator()(long k, __m128 g) const
	{
		__m128 l;
		__m128 r;
		split_2i(in + 2 * k, l, r);
		st(out + k, add(ld(out + k), mul(add(l, r), g)));
	}
};

struct Mix2i2
{
	float* out_l;
	float* out_r;
	const float* in;
	void operator()(long k) const
	{
		__m128 l;
		__m128 r;
		split_2i(in + 2 * k, l, r);
		put(k, l, r);
	}
	void operator()(long k, __m128 g) const
	{
		__m128 l;
		__m128 r;
		split_2i(in + 2 * k, l, r);
		put(k, mul(l, g), mul(r, g));
	}
	// Receives the split channels, already scaled if there is a gain, so the plain and gain forms
	// share one place for the addition.
	void put(long k, __m128 l, __m128 r) const
	{
		st(out_l + k, add(ld(out_l + k), l));
		st(out_r + k, add(ld(out_r + k), r));
	}
};

struct CopyMat
{
	float* out_l;
	float* out_r;
	const float* in_l;
	const float* in_r;
	void operator()(long k, const MatVec& m) const
	{
		const __m128 l = ld(in_l + k);
		const __m128 r = ld(in_r + k);
		// Left output from _l2l and _r2l, right output from _l2r and _r2r: the second half of the
		// name is the destination. With l at 1, r at 0.5 and the gains l2l 1 and r2l 0.5, the left
		// output is 1.25.
		st(out_l + k, add(mul(l, m.l2l), mul(r, m.r2l)));
		st(out_r + k, add(mul(l, m.l2r), mul(r, m.r2r)));
	}
};

struct MixMat
{
	float* out_l;
	float* out_r;
	const float* in_l;
	const float* in_r;
	void operator()(long k, const MatVec& m) const
	{
		const __m128 l = ld(in_l + k);
		const __m128 r = ld(in_r + k);
		// The two products are summed before the old output is added. The AVX2 kernel uses the
		// same grouping, and both must change together to keep equal bits.
		st(out_l + k, add(ld(out_l + k), add(mul(l, m.l2l), mul(r, m.r2l))));
		st(out_r + k, add(ld(out_r + k), add(mul(l, m.l2r), mul(r, m.r2r))));
	}
};

// Ignores the old contents of data. Driven by vec_v it writes a constant, by vec_vlr a line, as
// the lanes then hold successive values.
struct Fill
{
	float* data;
	void operator()(long k, __m128 v) const { st(data + k, v); }
};

}  // namespace

using Sse = BasicMixingSseGccAlign;

// Removes the brackets from a list: PLX_UNPAREN (out, in) becomes out, in. The lists need their
// brackets in the macro calls because their commas would otherwise split them into separate macro
// arguments.
#define PLX_UNPAREN(...) __VA_ARGS__

// The three gain forms of a one-gain operation. ARGS name the parameters; REM gives
// the portable twin's buffer arguments advanced to frame k.
#define PLX_GAIN_FORMS(base, Frame, PARAMS, ARGS, REM)                                         \
	void Sse::base##_v(PLX_UNPAREN PARAMS, long nbr_spl, float vol)                            \
	{                                                                                          \
		vec_v(nbr_spl, vol, Frame{PLX_UNPAREN ARGS}, [&](long k, long r) {                     \
			BasicMixing::base##_v(PLX_UNPAREN REM, r, vol);                                    \
		});                                                                                    \
	}                                                                                          \
	void Sse::base##_vlr(PLX_UNPAREN PARAMS, long nbr_spl, float vol_beg, float vol_end)       \
	{                                                                                          \
		vec_vlr(nbr_spl, vol_beg, vol_end, Frame{PLX_UNPAREN ARGS}, [&](long k, long r, float g) { \
			BasicMixing::base##_vlr(PLX_UNPAREN REM, r, g, vol_end);                           \
		});                                                                                    \
	}                                                                                          \
	void Sse::base##_vlrauto(PLX_UNPAREN PARAMS, long nbr_spl, float vol_beg, float vol_end)   \
	{                                                                                          \
		if (vol_beg == vol_end)                                                                \
		{                                                                                      \
			base##_v(PLX_UNPAREN ARGS, nbr_spl, vol_beg);                                      \
		}                                                                                      \
		else                                                                                   \
		{                                                                                      \
			base##_vlr(PLX_UNPAREN ARGS, nbr_spl, vol_beg, vol_end);                           \
		}                                                                                      \
	}

// Form without gain, kept apart because the scale operations have no such version. The names k and
// r belong to the lambda, and the REM list given by the caller relies on k.
#define PLX_PLAIN_FORM(base, Frame, PARAMS, ARGS, REM)                                         \
	void Sse::base(PLX_UNPAREN PARAMS, long nbr_spl)                                           \
	{                                                                                          \
		vec_plain(nbr_spl, Frame{PLX_UNPAREN ARGS}, [&](long k, long r) {                      \
			BasicMixing::base(PLX_UNPAREN REM, r);                                             \
		});                                                                                    \
	}

// For operations that exist with and without gain; one line defines the plain, _v, _vlr and
// _vlrauto functions.
#define PLX_ALL_FORMS(base, Frame, PARAMS, ARGS, REM)  \
	PLX_PLAIN_FORM(base, Frame, PARAMS, ARGS, REM)     \
	PLX_GAIN_FORMS(base, Frame, PARAMS, ARGS, REM)

// In the last list of these lines a plain row advances by k and an interleaved one by 2 * k. For
// copy_1_2i with 10 frames the twin gets out + 16, in + 8 and a count of 2; a wrong factor there
// would show only for counts that are not a multiple of 4.
PLX_GAIN_FORMS(scale_1, Scale1, (float data[]), (data), (data + k))
PLX_GAIN_FORMS(scale_2, Scale2, (float data_l[], float data_r[]), (data_l, data_r), (data_l + k, data_r + k))

PLX_ALL_FORMS(copy_1_1, Copy11, (float out[], const float in[]), (out, in), (out + k, in + k))
PLX_ALL_FORMS(copy_1_2, Copy12, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in), (out_l + k, out_r + k, in + k))
PLX_ALL_FORMS(copy_2_1, Copy21, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r), (out + k, in_l + k, in_r + k))
PLX_ALL_FORMS(copy_2_2, Copy22, (float out_l[], float out_r[], const float in_l[], const float in_r[]), (out_l, out_r, in_l, in_r), (out_l + k, out_r + k, in_l + k, in_r + k))
PLX_ALL_FORMS(copy_1_2i, Copy12i, (float out[], const float in[]), (out, in), (out + 2 * k, in + k))
PLX_ALL_FORMS(copy_2_2i, Copy22i, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r), (out + 2 * k, in_l + k, in_r + k))
PLX_ALL_FORMS(copy_2i_1, Copy2i1, (float out[], const float in[]), (out, in), (out + k, in + 2 * k))
PLX_ALL_FORMS(copy_2i_2, Copy2i2, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in), (out_l + k, out_r + k, in + 2 * k))

PLX_ALL_FORMS(mix_1_1, Mix11, (float out[], const float in[]), (out, in), (out + k, in + k))
PLX_ALL_FORMS(mix_1_2, Mix12, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in), (out_l + k, out_r + k, in + k))
PLX_ALL_FORMS(mix_2_1, Mix21, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r), (out + k, in_l + k, in_r + k))
PLX_ALL_FORMS(mix_2_2, Mix22, (float out_l[], float out_r[], const float in_l[], const float in_r[]), (out_l, out_r, in_l, in_r), (out_l + k, out_r + k, in_l + k, in_r + k))
PLX_ALL_FORMS(mix_1_2i, Mix12i, (float out[], const float in[]), (out, in), (out + 2 * k, in + k))
PLX_ALL_FORMS(mix_2_2i, Mix22i, (float out[], const float in_l[], const float in_r[]), (out, in_l, in_r), (out + 2 * k, in_l + k, in_r + k))
PLX_ALL_FORMS(mix_2i_1, Mix2i1, (float out[], const float in[]), (out, in), (out + k, in + 2 * k))
PLX_ALL_FORMS(mix_2i_2, Mix2i2, (float out_l[], float out_r[], const float in[]), (out_l, out_r, in), (out_l + k, out_r + k, in + 2 * k))

#undef PLX_ALL_FORMS
#undef PLX_PLAIN_FORM
#undef PLX_GAIN_FORMS
#undef PLX_UNPAREN

void Sse::copy_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl)
{
	// The lambda refers to the arguments of this function, which is sound because the driver calls
	// it before returning and does not keep it.
	vec_mat_v(nbr_spl, lvl, CopyMat{out_l, out_r, in_l, in_r}, [&](long k, long r) {
		BasicMixing::copy_mat_2_2_v(out_l + k, out_r + k, in_l + k, in_r + k, r, lvl);
	});
}

void Sse::copy_mat_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	// next is the level reached at frame k. Passing lvl_beg instead would make the gains jump back
	// to the start for the last frames.
	vec_mat_vlr(nbr_spl, lvl_beg, lvl_end, CopyMat{out_l, out_r, in_l, in_r}, [&](long k, long r, const StereoLevel& next) {
		BasicMixing::copy_mat_2_2_vlr(out_l + k, out_r + k, in_l + k, in_r + k, r, next, lvl_end);
	});
}

// Equal levels take the constant path, which has no increments to add up and so keeps the gains
// exact over the block.
void Sse::copy_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	if (is_same_level(lvl_beg, lvl_end))
	{
		copy_mat_2_2_v(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg);
	}
	else
	{
		copy_mat_2_2_vlr(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg, lvl_end);
	}
}

void Sse::mix_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl)
{
	// Same driver as the copy form; only the function object and the scalar twin differ, and these
	// two must name the same operation or the last frames would be treated differently.
	vec_mat_v(nbr_spl, lvl, MixMat{out_l, out_r, in_l, in_r}, [&](long k, long r) {
		BasicMixing::mix_mat_2_2_v(out_l + k, out_r + k, in_l + k, in_r + k, r, lvl);
	});
}

void Sse::mix_mat_2_2_vlr(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	// The outputs are added to, so a frame must be processed exactly once; the driver ensures this
	// by starting the remainder at the first frame no vector has covered.
	vec_mat_vlr(nbr_spl, lvl_beg, lvl_end, MixMat{out_l, out_r, in_l, in_r}, [&](long k, long r, const StereoLevel& next) {
		BasicMixing::mix_mat_2_2_vlr(out_l + k, out_r + k, in_l + k, in_r + k, r, next, lvl_end);
	});
}

// Chooses by the same exact test as the copy form, so a copy and a mix given the same levels
// follow the same kind of path.
void Sse::mix_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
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

void Sse::mult_ip_1_1(float data[], const float in[], long nbr_spl)
{
	// The first lambda does whole vectors, the second the rest. Both work in place, so the
	// remainder must start at k: multiplying a frame twice would apply the input to it twice.
	vec_plain(nbr_spl,
		[&](long k) { st(data + k, mul(ld(data + k), ld(in + k))); },
		[&](long k, long r) { BasicMixing::mult_ip_1_1(data + k, in + k, r); });
}

void Sse::mult_ip_1_2(float data_l[], float data_r[], const float in[], long nbr_spl)
{
	vec_plain(nbr_spl,
		[&](long k) {
			// Held in a register for both channels, so in may be the same buffer as data_l and the
			// right channel is still multiplied by the original values.
			const __m128 v = ld(in + k);
			st(data_l + k, mul(ld(data_l + k), v));
			st(data_r + k, mul(ld(data_r + k), v));
		},
		[&](long k, long r) { BasicMixing::mult_ip_1_2(data_l + k, data_r + k, in + k, r); });
}

void Sse::mult_ip_2_2(float data_l[], float data_r[], const float in_l[], const float in_r[], long nbr_spl)
{
	vec_plain(nbr_spl,
		[&](long k) {
			// Both input rows are loaded before data_l is written, which keeps the right channel
			// correct if in_r is the same buffer as data_l.
			const __m128 l = ld(in_l + k);
			const __m128 r = ld(in_r + k);
			st(data_l + k, mul(ld(data_l + k), l));
			st(data_r + k, mul(ld(data_r + k), r));
		},
		[&](long k, long r) { BasicMixing::mult_ip_2_2(data_l + k, data_r + k, in_l + k, in_r + k, r); });
}

void Sse::add_cst_1_1(float data[], long nbr_spl, float val)
{
	// vec_v is used for its spreading of one value to 4 lanes; here that value is added, not
	// multiplied.
	vec_v(nbr_spl, val,
		[&](long k, __m128 v) { st(data + k, add(ld(data + k), v)); },
		[&](long k, long r) { BasicMixing::add_cst_1_1(data + k, r, val); });
}

void Sse::add_cst_1_2(float data_l[], float data_r[], long nbr_spl, float val)
{
	// One value vector serves both rows, so the two channels get the same offset.
	vec_v(nbr_spl, val,
		[&](long k, __m128 v) {
			st(data_l + k, add(ld(data_l + k), v));
			st(data_r + k, add(ld(data_r + k), v));
		},
		[&](long k, long r) { BasicMixing::add_cst_1_2(data_l + k, data_r + k, r, val); });
}

void Sse::add_sub_ip_2_2(float data_l[], float data_r[], long nbr_spl)
{
	vec_plain(nbr_spl,
		[&](long k) {
			// The sum must not reach data_l before the difference is computed, hence both rows in
			// registers. The pair (3, 1) becomes (4, 2), and a second call gives (6, 2), so going
			// there and back doubles the signal and the caller has to halve it.
			const __m128 l = ld(data_l + k);
			const __m128 r = ld(data_r + k);
			st(data_l + k, add(l, r));
			st(data_r + k, _mm_sub_ps(l, r));
		},
		[&](long k, long r) { BasicMixing::add_sub_ip_2_2(data_l + k, data_r + k, r); });
}

void Sse::clear(float data[], long nbr_spl)
{
	// The last frames use the scalar fill with 0, which writes the same zeros as the vector part.
	vec_plain(nbr_spl,
		[&](long k) { st(data + k, _mm_setzero_ps()); },
		[&](long k, long r) { BasicMixing::fill(data + k, r, 0.0f); });
}

void Sse::fill(float data[], long nbr_spl, float val)
{
	// The old contents are not read, so data may be uninitialised.
	vec_v(nbr_spl, val, Fill{data}, [&](long k, long r) { BasicMixing::fill(data + k, r, val); });
}

void Sse::fill_lr(float data[], long nbr_spl, float val_beg, float val_end)
{
	// v is the value the line has reached at frame k, so the scalar part goes on from there
	// towards the same val_end.
	vec_vlr(nbr_spl, val_beg, val_end, Fill{data}, [&](long k, long r, float v) {
		BasicMixing::fill_lr(data + k, r, v, val_end);
	});
}

// With equal ends the constant fill is used, so the buffer gets exactly val_beg throughout;
// otherwise val_end itself is left for the first frame of the next block.
void Sse::fill_lrauto(float data[], long nbr_spl, float val_beg, float val_end)
{
	if (val_beg == val_end)
	{
		fill(data, nbr_spl, val_beg);
	}
	else
	{
		fill_lr(data, nbr_spl, val_beg, val_end);
	}
}

}  // namespace dsp
