/*
 * Runs mixing kernels on 8 frames at a time with AVX2 and hands what is left of a block, at most 7
 * frames, to the SSE class, to BasicMixing or to a scalar helper here. Constant gains are done in
 * this file, while moving gains go whole to the SSE ramps. Multiplications and additions stay
 * separate and in the order the narrower kernels use, because a different grouping would round
 * differently and make the result depend on where a frame falls in the block. Callers must know
 * that the processor has AVX2 before they call. On targets other than x86-64 the same methods
 * forward to the narrower kernels.
 */
#include "dsp/BasicMixingAvx.h"

#include "dsp/BasicMixing.h"

#include "dsp/BasicMixingSseGccAlign.h"
#include "dsp/KernelIsa.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

namespace
{

// The frames of the four-row matrix from beg on, one at a time: the
// operations of a 2x2 copy then a 2x2 mix.
inline void mat_4_4_plain(float* const out[4], const float* const in[4], long beg, long end, const float gain[16])
{
	// Output o is stored before the inputs are read again for output o + 1, so an output that was
	// also an input would spoil the rest of its frame. An empty range, with beg equal to end, does
	// nothing, which lets callers skip their own test.
	for (long k = beg; k < end; ++k)
	{
		for (int o = 0; o < 4; ++o)
		{
			// The gains of one output lie four apart: output 2 uses gain[2], gain[6], gain[10] and
			// gain[14]. The brackets fix the rounding, since float addition gives other last bits
			// when regrouped, and they must match the ab + cd sum in copy_mat_4_4_v.
			out[o][k] = (in[0][k] * gain[o] + in[1][k] * gain[4 + o]) + (in[2][k] * gain[8 + o] + in[3][k] * gain[12 + o]);
		}
	}
}

// Scalar counterpart of copy_sel_4_v, used for its last frames and, without x86-64, for the whole
// block. It goes row by row, since an output depends on one input at most.
inline void sel_4_plain(float* const out[4], const float* const in[4], long beg, long end, const float gain[4])
{
	for (int o = 0; o < 4; ++o)
	{
		for (long k = beg; k < end; ++k)
		{
			// A null row is written as zeros, not skipped, so old contents of the output do not
			// survive. The conditional also keeps the null pointer from being read.
			out[o][k] = (in[o] == nullptr) ? 0.0f : in[o][k] * gain[o];
		}
	}
}

}  // namespace

#if defined(__x86_64__)

namespace
{

// A rest of up to 7 frames still holds one SSE vector at times: 15 frames are done as 8 here, 4 in
// the SSE kernel and 3 in BasicMixing.
typedef BasicMixingSseGccAlign Sse;

// Unaligned loads and stores: host buffers may sit anywhere. Whole vectors
// of 8 frames, then the SSE kernel from the first frame left, if any (most
// blocks are whole vectors, and the call costs a short one much); all inputs
// of a vector are loaded before its stores, so an output may be an input.
PLX_TARGET_AVX2 inline __m256 ld(const float* p)
{
	return _mm256_loadu_ps(p);
}

PLX_TARGET_AVX2 inline void st(float* p, __m256 v)
{
	_mm256_storeu_ps(p, v);
}

// The engine's blocks are mostly a cell of 64 frames: those run as eight
// vectors without a loop, whose own steps cost a third of the work there.
// f(k) for each whole vector from frame k; answers the frames done.
template <class F>
PLX_TARGET_AVX2 inline long run_vectors(long nbr_spl, F f)
{
	// The eight calls cover frames 0 to 63, just as the loop below would, and the answer of 64
	// tells the caller that nothing is left.
	if (nbr_spl == 64)
	{
		f(0);
		f(8);
		f(16);
		f(24);
		f(32);
		f(40);
		f(48);
		f(56);
		return 64;
	}
	long k = 0;
	// With 20 frames this calls f(0) and f(8) and answers 16, leaving 4 for the caller. With fewer
	// than 8 it never calls f and answers 0.
	for (; k + 8 <= nbr_spl; k += 8)
	{
		f(k);
	}
	return k;
}

// True only if the four gains match exactly; one moving gain is enough to send the whole matrix
// down the ramp path. A NaN equals nothing, itself included, so it also leads to the ramp.
bool is_same_level(const StereoLevel& a, const StereoLevel& b)
{
	return a._l2l == b._l2l && a._l2r == b._l2r && a._r2l == b._r2l && a._r2r == b._r2r;
}

}  // namespace

PLX_TARGET_AVX2 void BasicMixingAvx::scale_1_v(float data[], long nbr_spl, float vol)
{
	const __m256 g = _mm256_set1_ps(vol);
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		st(data + k, _mm256_mul_ps(ld(data + k), g));
	}
	// k is the largest multiple of 8 within the block, so the buffer is advanced by k and the
	// count lowered by k. The other kernels below finish in the same way.
	if (k < nbr_spl)
	{
		Sse::scale_1_v(data + k, nbr_spl - k, vol);
	}
}

// The ramp is left to the SSE kernel because that one builds up its gain in steps of 4 frames.
// Steps of 8 would add the increment half as often, round differently and give other bits.
void BasicMixingAvx::scale_1_vlrauto(float data[], long nbr_spl, float vol_beg, float vol_end)
{
	if (vol_beg == vol_end)
	{
		scale_1_v(data, nbr_spl, vol_beg);
	}
	else
	{
		// Goes straight to the ramp form, as the comparison above has already ruled out equal
		// gains.
		Sse::scale_1_vlr(data, nbr_spl, vol_beg, vol_end);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::scale_2_v(float data_l[], float data_r[], long nbr_spl, float vol)
{
	const __m256 g = _mm256_set1_ps(vol);
	// The lambda copies the pointers and the gain vector, not the buffers, so its stores still
	// reach the caller's memory. Its argument is the first frame of a vector, counted from the
	// start of the block.
	const long k = run_vectors(nbr_spl, [=] (long i) PLX_TARGET_AVX2
	{
		st(data_l + i, _mm256_mul_ps(ld(data_l + i), g));
		st(data_r + i, _mm256_mul_ps(ld(data_r + i), g));
	});
	if (k < nbr_spl)
	{
		Sse::scale_2_v(data_l + k, data_r + k, nbr_spl - k, vol);
	}
}

// Both rows are loaded before the first store, so the outputs may even be the two inputs
// exchanged: the right row is already held in r when out_l overwrites it.
PLX_TARGET_AVX2 void BasicMixingAvx::copy_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl)
{
	const long k = run_vectors(nbr_spl, [=] (long i) PLX_TARGET_AVX2
	{
		const __m256 l = ld(in_l + i);
		const __m256 r = ld(in_r + i);
		st(out_l + i, l);
		st(out_r + i, r);
	});
	if (k < nbr_spl)
	{
		Sse::copy_2_2(out_l + k, out_r + k, in_l + k, in_r + k, nbr_spl - k);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::copy_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl)
{
	const __m256 l2l = _mm256_set1_ps(lvl._l2l);
	const __m256 l2r = _mm256_set1_ps(lvl._l2r);
	const __m256 r2l = _mm256_set1_ps(lvl._r2l);
	const __m256 r2r = _mm256_set1_ps(lvl._r2r);
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		const __m256 l = ld(in_l + k);
		const __m256 r = ld(in_r + k);
		// With l at 1, r at 0.5 and both _l2l and _r2l at 0.5, the left output is 0.5 + 0.25 =
		// 0.75. Multiply and add are two steps on purpose of equal bits: a fused operation rounds
		// once where the SSE kernel rounds twice.
		st(out_l + k, _mm256_add_ps(_mm256_mul_ps(l, l2l), _mm256_mul_ps(r, r2l)));
		st(out_r + k, _mm256_add_ps(_mm256_mul_ps(l, l2r), _mm256_mul_ps(r, r2r)));
	}
	if (k < nbr_spl)
	{
		Sse::copy_mat_2_2_v(out_l + k, out_r + k, in_l + k, in_r + k, nbr_spl - k, lvl);
	}
}

// Needs the four gains equal at both ends for the wide path; otherwise the whole block, not just
// its end, goes to the SSE ramp.
void BasicMixingAvx::copy_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end)
{
	if (is_same_level(lvl_beg, lvl_end))
	{
		copy_mat_2_2_v(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg);
	}
	else
	{
		Sse::copy_mat_2_2_vlr(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg, lvl_end);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::mix_1_1(float out[], const float in[], long nbr_spl)
{
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		// The old output is read back for the sum, so the buffer must already hold a valid signal.
		st(out + k, _mm256_add_ps(ld(out + k), ld(in + k)));
	}
	if (k < nbr_spl)
	{
		Sse::mix_1_1(out + k, in + k, nbr_spl - k);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::mix_1_1_v(float out[], const float in[], long nbr_spl, float vol)
{
	const __m256 g = _mm256_set1_ps(vol);
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		// The input is scaled first and then added, so the gain does not touch what the output
		// already held.
		st(out + k, _mm256_add_ps(ld(out + k), _mm256_mul_ps(ld(in + k), g)));
	}
	if (k < nbr_spl)
	{
		Sse::mix_1_1_v(out + k, in + k, nbr_spl - k, vol);
	}
}

void BasicMixingAvx::mix_1_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end)
{
	if (vol_beg == vol_end)
	{
		mix_1_1_v(out, in, nbr_spl, vol_beg);
	}
	else
	{
		Sse::mix_1_1_vlr(out, in, nbr_spl, vol_beg, vol_end);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::mix_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl)
{
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		const __m256 l = ld(in_l + k);
		const __m256 r = ld(in_r + k);
		// The right output is loaded after the left one has been stored, so out_l and out_r must
		// be two separate buffers. The inputs are held in l and r by then and may be shared with
		// an output.
		st(out_l + k, _mm256_add_ps(ld(out_l + k), l));
		st(out_r + k, _mm256_add_ps(ld(out_r + k), r));
	}
	if (k < nbr_spl)
	{
		Sse::mix_2_2(out_l + k, out_r + k, in_l + k, in_r + k, nbr_spl - k);
	}
}

// The sum in the SSE kernel's order: output plus (left term plus right term).
PLX_TARGET_AVX2 void BasicMixingAvx::mix_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl)
{
	const __m256 l2l = _mm256_set1_ps(lvl._l2l);
	const __m256 l2r = _mm256_set1_ps(lvl._l2r);
	const __m256 r2l = _mm256_set1_ps(lvl._r2l);
	const __m256 r2r = _mm256_set1_ps(lvl._r2r);
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		const __m256 l = ld(in_l + k);
		const __m256 r = ld(in_r + k);
		st(out_l + k, _mm256_add_ps(ld(out_l + k), _mm256_add_ps(_mm256_mul_ps(l, l2l), _mm256_mul_ps(r, r2l))));
		st(out_r + k, _mm256_add_ps(ld(out_r + k), _mm256_add_ps(_mm256_mul_ps(l, l2r), _mm256_mul_ps(r, r2r))));
	}
	if (k < nbr_spl)
	{
		Sse::mix_mat_2_2_v(out_l + k, out_r + k, in_l + k, in_r + k, nbr_spl - k, lvl);
	}
}

// Does a 4 by 4 matrix in one pass over the block. The 16 gains are spread to vectors once before
// the loop, in the same layout as gain itself, so g[4 * i + o] leads from row i to row o.
PLX_TARGET_AVX2 void BasicMixingAvx::copy_mat_4_4_v(float* const out[4], const float* const in[4], long nbr_spl, const float gain[16])
{
	__m256 g[16];
	for (int i = 0; i < 16; ++i)
	{
		g[i] = _mm256_set1_ps(gain[i]);
	}
	// The rows held apart: a store could otherwise be taken to change them.
	const float* const i0 = in[0];
	const float* const i1 = in[1];
	const float* const i2 = in[2];
	const float* const i3 = in[3];
	float* const o_arr[4] = { out[0], out[1], out[2], out[3] };
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		const __m256 a = ld(i0 + k);
		const __m256 b = ld(i1 + k);
		const __m256 c = ld(i2 + k);
		const __m256 d = ld(i3 + k);
		for (int o = 0; o < 4; ++o)
		{
			// ab is what a 2x2 copy from rows 0 and 1 would store, and cd is the term a 2x2 mix
			// from rows 2 and 3 would add to it. Summing a, b, c and d in one chain would change
			// the rounding.
			const __m256 ab = _mm256_add_ps(_mm256_mul_ps(a, g[o]), _mm256_mul_ps(b, g[4 + o]));
			const __m256 cd = _mm256_add_ps(_mm256_mul_ps(c, g[8 + o]), _mm256_mul_ps(d, g[12 + o]));
			st(o_arr[o] + k, _mm256_add_ps(ab, cd));
		}
	}
	// No test for a rest is needed: when k has reached nbr_spl the scalar loop has no frames to
	// do.
	mat_4_4_plain(out, in, k, nbr_spl, gain);
}

namespace
{

// One row of copy_sel_4_v: its whole vectors, the frames done.
template <bool ZERO>
PLX_TARGET_AVX2 inline long sel_row(float* dst, const float* src, long nbr_spl, __m256 g)
{
	// ZERO is known at compile time and the operand not chosen is not evaluated, so the row
	// variant for a null source never loads from src.
	return run_vectors(nbr_spl, [=] (long i) PLX_TARGET_AVX2
	{
		st(dst + i, ZERO ? _mm256_setzero_ps() : _mm256_mul_ps(ld(src + i), g));
	});
}

}  // namespace

PLX_TARGET_AVX2 void BasicMixingAvx::copy_sel_4_v(float* const out[4], const float* const in[4], long nbr_spl, const float gain[4])
{
	// The rows return the same number, since it depends on nbr_spl alone; keeping the last one is
	// enough to say where the scalar part starts for the four of them.
	long end = 0;
	for (int o = 0; o < 4; ++o)
	{
		// The null test is made once per row here rather than per vector. A row without a source
		// gets a zero vector as its gain, which that variant does not use.
		end = (in[o] == nullptr)
			? sel_row<true>(out[o], nullptr, nbr_spl, _mm256_setzero_ps())
			: sel_row<false>(out[o], in[o], nbr_spl, _mm256_set1_ps(gain[o]));
	}
	if (end < nbr_spl)
	{
		sel_4_plain(out, in, end, nbr_spl, gain);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::copy_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r)
{
	const __m256 gl = _mm256_set1_ps(vol_l);
	const __m256 gr = _mm256_set1_ps(vol_r);
	// The input vector is loaded once and held in v, so an output may be the input buffer without
	// the other side seeing a changed sample.
	const long k = run_vectors(nbr_spl, [=] (long i) PLX_TARGET_AVX2
	{
		const __m256 v = ld(in + i);
		st(out_l + i, _mm256_mul_ps(v, gl));
		st(out_r + i, _mm256_mul_ps(v, gr));
	});
	if (k < nbr_spl)
	{
		// The rest, up to 7 frames, goes to the scalar kernel directly, without a 4-frame step
		// between.
		BasicMixing::copy_spread_1_2_v(out_l + k, out_r + k, in + k, nbr_spl - k, vol_l, vol_r);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::mix_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r)
{
	const __m256 gl = _mm256_set1_ps(vol_l);
	const __m256 gr = _mm256_set1_ps(vol_r);
	const long k = run_vectors(nbr_spl, [=] (long i) PLX_TARGET_AVX2
	{
		const __m256 v = ld(in + i);
		// Each side scales the same input by its own gain before the addition. The right output is
		// read after the left is written, so the outputs must not be the same buffer.
		st(out_l + i, _mm256_add_ps(ld(out_l + i), _mm256_mul_ps(v, gl)));
		st(out_r + i, _mm256_add_ps(ld(out_r + i), _mm256_mul_ps(v, gr)));
	});
	if (k < nbr_spl)
	{
		BasicMixing::mix_spread_1_2_v(out_l + k, out_r + k, in + k, nbr_spl - k, vol_l, vol_r);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::mult_ip_1_1(float data[], const float in[], long nbr_spl)
{
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		// Both operands are loaded before the store, so passing the same buffer twice squares the
		// samples.
		st(data + k, _mm256_mul_ps(ld(data + k), ld(in + k)));
	}
	if (k < nbr_spl)
	{
		Sse::mult_ip_1_1(data + k, in + k, nbr_spl - k);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::mult_ip_1_2(float data_l[], float data_r[], const float in[], long nbr_spl)
{
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		// Loading in before the stores keeps the right channel correct even when in is the same
		// buffer as data_l.
		const __m256 v = ld(in + k);
		st(data_l + k, _mm256_mul_ps(ld(data_l + k), v));
		st(data_r + k, _mm256_mul_ps(ld(data_r + k), v));
	}
	if (k < nbr_spl)
	{
		Sse::mult_ip_1_2(data_l + k, data_r + k, in + k, nbr_spl - k);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::clear(float data[], long nbr_spl)
{
	// Stores zeros without reading the old samples, so the buffer may be uninitialised on entry.
	const long k = run_vectors(nbr_spl, [=] (long i) PLX_TARGET_AVX2
	{
		st(data + i, _mm256_setzero_ps());
	});
	if (k < nbr_spl)
	{
		Sse::clear(data + k, nbr_spl - k);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::fill(float data[], long nbr_spl, float val)
{
	const __m256 v = _mm256_set1_ps(val);
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		// Nothing is read from data, so fill, like clear, can be the first use of a buffer.
		st(data + k, v);
	}
	if (k < nbr_spl)
	{
		Sse::fill(data + k, nbr_spl - k, val);
	}
}

PLX_TARGET_AVX2 void BasicMixingAvx::add_cst_1_1(float data[], long nbr_spl, float val)
{
	const __m256 v = _mm256_set1_ps(val);
	long k = 0;
	for (; k + 8 <= nbr_spl; k += 8)
	{
		// The offset is added to what is there; on a buffer cleared just before, this has the
		// effect of a fill.
		st(data + k, _mm256_add_ps(ld(data + k), v));
	}
	if (k < nbr_spl)
	{
		Sse::add_cst_1_1(data + k, nbr_spl - k, val);
	}
}

#else

// Nothing wider here: the SSE kernels serve.
void BasicMixingAvx::scale_1_v(float data[], long nbr_spl, float vol) { BasicMixingSseGccAlign::scale_1_v(data, nbr_spl, vol); }
// The method forwards the whole block, including the choice between constant gain and ramp, to the
// SSE class.
void BasicMixingAvx::scale_1_vlrauto(float data[], long nbr_spl, float vol_beg, float vol_end) { BasicMixingSseGccAlign::scale_1_vlrauto(data, nbr_spl, vol_beg, vol_end); }
void BasicMixingAvx::copy_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl) { BasicMixingSseGccAlign::copy_mat_2_2_v(out_l, out_r, in_l, in_r, nbr_spl, lvl); }
void BasicMixingAvx::copy_mat_2_2_vlrauto(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl_beg, const StereoLevel& lvl_end) { BasicMixingSseGccAlign::copy_mat_2_2_vlrauto(out_l, out_r, in_l, in_r, nbr_spl, lvl_beg, lvl_end); }
void BasicMixingAvx::mix_1_1(float out[], const float in[], long nbr_spl) { BasicMixingSseGccAlign::mix_1_1(out, in, nbr_spl); }
void BasicMixingAvx::mix_1_1_v(float out[], const float in[], long nbr_spl, float vol) { BasicMixingSseGccAlign::mix_1_1_v(out, in, nbr_spl, vol); }
void BasicMixingAvx::mix_1_1_vlrauto(float out[], const float in[], long nbr_spl, float vol_beg, float vol_end) { BasicMixingSseGccAlign::mix_1_1_vlrauto(out, in, nbr_spl, vol_beg, vol_end); }
void BasicMixingAvx::mix_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl) { BasicMixingSseGccAlign::mix_2_2(out_l, out_r, in_l, in_r, nbr_spl); }
void BasicMixingAvx::mix_mat_2_2_v(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl, const StereoLevel& lvl) { BasicMixingSseGccAlign::mix_mat_2_2_v(out_l, out_r, in_l, in_r, nbr_spl, lvl); }
// Starts the scalar helper at frame 0, so the whole block goes through the code that otherwise
// does only the last frames, with the same grouping of sums.
void BasicMixingAvx::copy_mat_4_4_v(float* const out[4], const float* const in[4], long nbr_spl, const float gain[16]) { mat_4_4_plain(out, in, 0, nbr_spl, gain); }
void BasicMixingAvx::copy_sel_4_v(float* const out[4], const float* const in[4], long nbr_spl, const float gain[4]) { sel_4_plain(out, in, 0, nbr_spl, gain); }
void BasicMixingAvx::copy_2_2(float out_l[], float out_r[], const float in_l[], const float in_r[], long nbr_spl) { BasicMixingSseGccAlign::copy_2_2(out_l, out_r, in_l, in_r, nbr_spl); }
void BasicMixingAvx::mult_ip_1_1(float data[], const float in[], long nbr_spl) { BasicMixingSseGccAlign::mult_ip_1_1(data, in, nbr_spl); }
void BasicMixingAvx::mult_ip_1_2(float data_l[], float data_r[], const float in[], long nbr_spl) { BasicMixingSseGccAlign::mult_ip_1_2(data_l, data_r, in, nbr_spl); }
void BasicMixingAvx::scale_2_v(float data_l[], float data_r[], long nbr_spl, float vol) { BasicMixingSseGccAlign::scale_2_v(data_l, data_r, nbr_spl, vol); }
// The two spread kernels use BasicMixing for the whole block, the same functions that finish their
// blocks in the AVX2 half.
void BasicMixingAvx::copy_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r) { BasicMixing::copy_spread_1_2_v(out_l, out_r, in, nbr_spl, vol_l, vol_r); }
void BasicMixingAvx::mix_spread_1_2_v(float out_l[], float out_r[], const float in[], long nbr_spl, float vol_l, float vol_r) { BasicMixing::mix_spread_1_2_v(out_l, out_r, in, nbr_spl, vol_l, vol_r); }
void BasicMixingAvx::clear(float data[], long nbr_spl) { BasicMixingSseGccAlign::clear(data, nbr_spl); }
void BasicMixingAvx::fill(float data[], long nbr_spl, float val) { BasicMixingSseGccAlign::fill(data, nbr_spl, val); }
void BasicMixingAvx::add_cst_1_1(float data[], long nbr_spl, float val) { BasicMixingSseGccAlign::add_cst_1_1(data, nbr_spl, val); }

#endif

}  // namespace dsp
