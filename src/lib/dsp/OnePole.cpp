/*
 * Filters blocks through first-order sections, singly, in pairs or in groups of up to eight, from
 * floats or from integers scaled on the way in. The entry points ask KernelIsa for AVX2 and choose
 * a kernel; a group without a kernel of its own falls back to pairs and then to the single-section
 * path. A kernel copies coefficients and histories into locals, runs the recursion in sample order
 * and writes the histories back at the end, so consecutive blocks join without a seam. LaneState
 * holds that same state between blocks: put() a section, run the lanes, then take() it back.
 */
#include "dsp/OnePole.h"

#include "dsp/Biquad.h"
#include "dsp/dsp_def.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

void OnePole::set_z_eq(const float b[2], const float a[2])
{
	std::copy_n(b, 2, _b);
	std::copy_n(a, 2, _a);
}

void OnePole::get_z_eq(float b[2], float a[2]) const
{
	std::copy_n(_b, 2, b);
	std::copy_n(_a, 2, a);
}

void OnePole::clear_buffers()
{
	_mem_x = 0;
	_mem_y = 0;
}

// Only the input history changes. With b1 = -b0 and _mem_y at 0, a steady input of val then gives
// 0 from the first sample, with no step.
void OnePole::set_mem_dc(float val)
{
	_mem_x = val;
}

// Bounds the output history alone, the one value that feeds back; lim must not be negative. With
// lim 2, a history of -5 becomes -2.
void OnePole::clip_memory(float lim)
{
	if (_mem_y > lim)
	{
		_mem_y = lim;
	}
	else if (_mem_y < -lim)
	{
		_mem_y = -lim;
	}
}

bool OnePole::check_denormal() const
{
	return !is_denormal(_mem_y);
}

void OnePole::kill_denormal()
{
	if (is_denormal(_mem_y))
	{
		_mem_y = 0;
	}
}

// Forced inline so that the body is compiled with the instruction set of the method calling it; as
// a function of its own, it would leave the AVX2 copies calling baseline code.
template <bool ND>
inline __attribute__((always_inline))
void OnePole::process_block_tpl(float dst[], const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}

	const float b0 = _b[0];
	const float b1 = _b[1];
	const float a1 = _a[1];
	float x1 = _mem_x;
	float y1 = _mem_y;

	auto step = [&](long i)
	{
		const float x = src[i];
		if constexpr (ND)
		{
			// Subtracting (a1 y1 - ANTI_DENORMAL) adds the constant to each output, and y1 carries
			// it into the next one.
			y1 = (b0 * x + b1 * x1) - (a1 * y1 - ANTI_DENORMAL);
		}
		else
		{
			y1 = (b0 * x + b1 * x1) - a1 * y1;
		}
		x1 = x;
		dst[i] = y1;
	};

	long pos = 0;
#if defined(__SSE2__)
	// Four samples per pass: their feed-forward sums in one vector, only the
	// recursion sample by sample, each with the scalar step's operations in
	// its order, so the bits are the same.
	if (nbr_spl >= 4)
	{
		const __m128 vb0 = _mm_set1_ps(b0);
		const __m128 vb1 = _mm_set1_ps(b1);
		// x(n-1) of the pass's first sample in the upper lane.
		__m128 prev = _mm_setr_ps(0, 0, 0, x1);
		auto feedback = [&](float ff)
		{
			if constexpr (ND)
			{
				y1 = ff - (a1 * y1 - ANTI_DENORMAL);
			}
			else
			{
				y1 = ff - a1 * y1;
			}
			return y1;
		};
		// A block of 11 makes two passes and leaves samples 8 to 10 to the scalar loop below.
		for (; pos + 4 <= nbr_spl; pos += 4)
		{
			// All four inputs are loaded before any output is stored, which is what lets dst be
			// src.
			const __m128 x = _mm_loadu_ps(src + pos);
			// Two shuffles because one can't take one lane from prev and three from x: xm2 is p2
			// p3 x0 x1, then xm1 is p3 x0 x1 x2, the input delayed by one sample.
			const __m128 xm2 = _mm_shuffle_ps(prev, x, _MM_SHUFFLE(1, 0, 3, 2));
			const __m128 xm1 = _mm_shuffle_ps(xm2, x, _MM_SHUFFLE(2, 1, 2, 1));
			const __m128 ff = _mm_add_ps(_mm_mul_ps(vb0, x), _mm_mul_ps(vb1, xm1));
			dst[pos] = feedback(_mm_cvtss_f32(ff));
			dst[pos + 1] = feedback(_mm_cvtss_f32(_mm_shuffle_ps(ff, ff, _MM_SHUFFLE(1, 1, 1, 1))));
			dst[pos + 2] = feedback(_mm_cvtss_f32(_mm_movehl_ps(ff, ff)));
			dst[pos + 3] = feedback(_mm_cvtss_f32(_mm_shuffle_ps(ff, ff, _MM_SHUFFLE(3, 3, 3, 3))));
			prev = x;
		}
		// The last input of the last pass: the scalar tail needs it as x(n-1), and without a tail
		// it becomes _mem_x.
		x1 = _mm_cvtss_f32(_mm_shuffle_ps(prev, prev, _MM_SHUFFLE(3, 3, 3, 3)));
	}
#endif
	for (; pos < nbr_spl; ++pos)
	{
		step(pos);
	}

	_mem_x = x1;
	_mem_y = y1;
}

void OnePole::process_block(float dst[], const float src[], long nbr_spl)
{
	if (KernelIsa::is_avx2())
	{
		process_block_avx2(dst, src, nbr_spl);
		return;
	}
	process_block_tpl<false>(dst, src, nbr_spl);
}

void OnePole::process_block_nd(float dst[], const float src[], long nbr_spl)
{
	if (KernelIsa::is_avx2())
	{
		process_block_nd_avx2(dst, src, nbr_spl);
		return;
	}
	process_block_tpl<true>(dst, src, nbr_spl);
}

void OnePole::process_block_avx2(float dst[], const float src[], long nbr_spl)
{
	process_block_tpl<false>(dst, src, nbr_spl);
}

void OnePole::process_block_nd_avx2(float dst[], const float src[], long nbr_spl)
{
	process_block_tpl<true>(dst, src, nbr_spl);
}

// Lane 0 is f0, lane 1 is f1. Each lane does the scalar path's operations in
// its order (convert, scale, then the recursion, nothing contracted), so the
// results are the same bits.
void OnePole::process_block_2ch_int(
	OnePole& f0, float dst0[], const int src0[], float scale0,
	OnePole& f1, float dst1[], const int src1[], float scale1,
	long nbr_spl
)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	if (KernelIsa::is_avx2())
	{
		process_block_2ch_int_avx2(f0, dst0, src0, scale0, f1, dst1, src1, scale1, nbr_spl);
		return;
	}
#if defined(__SSE2__)
	// Lanes 2 and 3 have zero scale, coefficients and histories, and get zero input, so they add
	// nothing to the two sections.
	const __m128 scale = _mm_setr_ps(scale0, scale1, 0, 0);
	const __m128 b0 = _mm_setr_ps(f0._b[0], f1._b[0], 0, 0);
	const __m128 b1 = _mm_setr_ps(f0._b[1], f1._b[1], 0, 0);
	const __m128 a1 = _mm_setr_ps(f0._a[1], f1._a[1], 0, 0);
	__m128 x1 = _mm_setr_ps(f0._mem_x, f1._mem_x, 0, 0);
	__m128 y1 = _mm_setr_ps(f0._mem_y, f1._mem_y, 0, 0);
	auto step = [&](long i)
	{
		// Both inputs of frame i are read before either output is written, so a row may be
		// converted in place.
		const __m128i xi = _mm_unpacklo_epi32(
			_mm_cvtsi32_si128(src0[i]), _mm_cvtsi32_si128(src1[i])
		);
		const __m128 x = _mm_mul_ps(_mm_cvtepi32_ps(xi), scale);
		y1 = _mm_sub_ps(
			_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, x1)),
			_mm_mul_ps(a1, y1)
		);
		x1 = x;
		_mm_store_ss(dst0 + i, y1);
		_mm_store_ss(dst1 + i, _mm_shuffle_ps(y1, y1, _MM_SHUFFLE(1, 1, 1, 1)));
	};
	long pos = 0;
	const long end_4 = nbr_spl & ~3L;
	for (; pos < end_4; pos += 4)
	{
		step(pos);
		step(pos + 1);
		step(pos + 2);
		step(pos + 3);
	}
	for (; pos < nbr_spl; ++pos)
	{
		step(pos);
	}
	alignas(16) float x_arr[4];
	alignas(16) float y_arr[4];
	_mm_store_ps(x_arr, x1);
	_mm_store_ps(y_arr, y1);
	f0._mem_x = x_arr[0];
	f1._mem_x = x_arr[1];
	f0._mem_y = y_arr[0];
	f1._mem_y = y_arr[1];
#else
	// Scales into dst first and then filters dst onto itself, so no scratch buffer is needed.
	auto one = [nbr_spl](OnePole& f, float dst[], const int src[], float scale)
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			dst[i] = float(src[i]) * scale;
		}
		f.process_block(dst, dst, nbr_spl);
	};
	one(f0, dst0, src0, scale0);
	one(f1, dst1, src1, scale1);
#endif
}

#if defined(__x86_64__)
// Each section's inputs of eight frames and the same shifted by one frame, so
// b0 x + b1 x1 comes for all eight in two vector passes, in the scalar order;
// then y = ff - a1 y1 frame by frame, both sections in the two low lanes.
void OnePole::process_block_2ch_int_avx2(
	OnePole& f0, float dst0[], const int src0[], float scale0,
	OnePole& f1, float dst1[], const int src1[], float scale1,
	long nbr_spl
)
{
	const __m256 sc0 = _mm256_set1_ps(scale0);
	const __m256 sc1 = _mm256_set1_ps(scale1);
	const __m256 b0_0 = _mm256_set1_ps(f0._b[0]);
	const __m256 b1_0 = _mm256_set1_ps(f0._b[1]);
	const __m256 b0_1 = _mm256_set1_ps(f1._b[0]);
	const __m256 b1_1 = _mm256_set1_ps(f1._b[1]);
	const __m128 a1 = _mm_setr_ps(f0._a[1], f1._a[1], 0, 0);
	// Moves each frame up one lane and wraps frame 7 into lane 0.
	const __m256i rot = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6);
	float x1_0 = f0._mem_x;
	float x1_1 = f1._mem_x;
	__m128 y = _mm_setr_ps(f0._mem_y, f1._mem_y, 0, 0);
	// Each call advances y by one frame, so the calls must follow frame order, in the passes and
	// in the tail alike.
	auto fb = [&](__m128 ff)
	{
		y = _mm_sub_ps(ff, _mm_mul_ps(a1, y));
		return y;
	};
	long i = 0;
	const long end_8 = nbr_spl & ~7L;
	for (; i < end_8; i += 8)
	{
		const __m256 x0 = _mm256_mul_ps(
			_mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(src0 + i))), sc0
		);
		const __m256 x1 = _mm256_mul_ps(
			_mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(src1 + i))), sc1
		);
		// The wrapped frame 7 in lane 0 belongs to this pass, not the one before; the blend
		// replaces it with the previous pass's last input, giving x1_0 x0 x1 .. x6.
		const __m256 p0 = _mm256_blend_ps(_mm256_permutevar8x32_ps(x0, rot), _mm256_set1_ps(x1_0), 0x01);
		const __m256 p1 = _mm256_blend_ps(_mm256_permutevar8x32_ps(x1, rot), _mm256_set1_ps(x1_1), 0x01);
		const __m256 ff0 = _mm256_add_ps(_mm256_mul_ps(b0_0, x0), _mm256_mul_ps(b1_0, p0));
		const __m256 ff1 = _mm256_add_ps(_mm256_mul_ps(b0_1, x1), _mm256_mul_ps(b1_1, p1));
		// Frames 0, 1 | 4, 5 and 2, 3 | 6, 7, both sections side by side.
		const __m256 lo = _mm256_unpacklo_ps(ff0, ff1);
		const __m256 hi = _mm256_unpackhi_ps(ff0, ff1);
		const __m128 f01 = _mm256_castps256_ps128(lo);
		const __m128 f23 = _mm256_castps256_ps128(hi);
		const __m128 f45 = _mm256_extractf128_ps(lo, 1);
		const __m128 f67 = _mm256_extractf128_ps(hi, 1);
		// The upper lanes of f01 hold frame 1 and pass through fb() unused; movehl then brings
		// them down to the lanes that have a feedback coefficient.
		const __m128 y0 = fb(f01);
		const __m128 y1 = fb(_mm_movehl_ps(f01, f01));
		const __m128 y2 = fb(f23);
		const __m128 y3 = fb(_mm_movehl_ps(f23, f23));
		const __m128 y4 = fb(f45);
		const __m128 y5 = fb(_mm_movehl_ps(f45, f45));
		const __m128 y6 = fb(f67);
		const __m128 y7 = fb(_mm_movehl_ps(f67, f67));
		// Back to rows: s0, s1 of frames 0 .. 3, then of 4 .. 7.
		const __m128 y01 = _mm_movelh_ps(y0, y1);
		const __m128 y23 = _mm_movelh_ps(y2, y3);
		const __m128 y45 = _mm_movelh_ps(y4, y5);
		const __m128 y67 = _mm_movelh_ps(y6, y7);
		// y01 and y23 alternate the sections, so the even lanes are frames 0 to 3 of section 0 and
		// the odd lanes those of section 1.
		_mm_storeu_ps(dst0 + i, _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(2, 0, 2, 0)));
		_mm_storeu_ps(dst0 + i + 4, _mm_shuffle_ps(y45, y67, _MM_SHUFFLE(2, 0, 2, 0)));
		_mm_storeu_ps(dst1 + i, _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(3, 1, 3, 1)));
		_mm_storeu_ps(dst1 + i + 4, _mm_shuffle_ps(y45, y67, _MM_SHUFFLE(3, 1, 3, 1)));
		// The same rotation puts frame 7 in lane 0, where it can be read as the next pass's
		// x(n-1).
		x1_0 = _mm256_cvtss_f32(_mm256_permutevar8x32_ps(x0, rot));
		x1_1 = _mm256_cvtss_f32(_mm256_permutevar8x32_ps(x1, rot));
	}
	// Up to seven frames remain; they go on from the same y and x1 values, so the block length
	// doesn't affect the recursion.
	for (; i < nbr_spl; ++i)
	{
		const float x0 = float(src0[i]) * scale0;
		const float x1 = float(src1[i]) * scale1;
		const __m128 ff = _mm_setr_ps(f0._b[0] * x0 + f0._b[1] * x1_0, f1._b[0] * x1 + f1._b[1] * x1_1, 0, 0);
		const __m128 yv = fb(ff);
		dst0[i] = _mm_cvtss_f32(yv);
		dst1[i] = _mm_cvtss_f32(_mm_shuffle_ps(yv, yv, _MM_SHUFFLE(1, 1, 1, 1)));
		x1_0 = x0;
		x1_1 = x1;
	}
	alignas(16) float y_arr[4];
	_mm_store_ps(y_arr, y);
	f0._mem_x = x1_0;
	f1._mem_x = x1_1;
	f0._mem_y = y_arr[0];
	f1._mem_y = y_arr[1];
}
#else
// Leaves buffers and histories untouched, so process_block_2ch_int() depends on is_avx2() being
// false wherever this body is built.
void OnePole::process_block_2ch_int_avx2(
	OnePole&, float[], const int[], float, OnePole&, float[], const int[], float, long
)
{
}
#endif

// Pairs on the two-section kernel, an odd one alone; the AVX2 kernel takes
// them all in lanes.
void OnePole::process_block_lanes_int(
	OnePole* const f_arr[], float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	int nbr, long nbr_spl
)
{
	// Sections past MAX_LANES are neither run nor stored: with nbr = 10, rows 8 and 9 of dst_arr
	// keep their content.
	nbr = std::min(nbr, MAX_LANES);
	if (nbr <= 0 || nbr_spl <= 0)
	{
		return;
	}
	// One or two sections skip the eight-lane kernel, which would run all its lanes for them; the
	// paths below make their own AVX2 choice.
	if (KernelIsa::is_avx2() && nbr > 2)
	{
		process_block_lanes_int_avx2(f_arr, dst_arr, src_arr, scale_arr, nbr, nbr_spl);
		return;
	}
	int k = 0;
	// Five sections run as 0 with 1, 2 with 3, and 4 alone after the loop.
	for (; k + 1 < nbr; k += 2)
	{
		process_block_2ch_int(
			*f_arr[k], dst_arr[k], src_arr[k], scale_arr[k],
			*f_arr[k + 1], dst_arr[k + 1], src_arr[k + 1], scale_arr[k + 1], nbr_spl
		);
	}
	if (k < nbr)
	{
		float* dst = dst_arr[k];
		const int* src = src_arr[k];
		const float scale = scale_arr[k];
		for (long i = 0; i < nbr_spl; ++i)
		{
			dst[i] = float(src[i]) * scale;
		}
		f_arr[k]->process_block(dst, dst, nbr_spl);
	}
}

// Unlike the overload on sections, this one uses the eight-lane kernel for any nbr, as the state
// already lies in lanes. Both callees limit nbr to MAX_LANES.
void OnePole::process_block_lanes_int(
	LaneState& st, float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	int nbr, long nbr_spl
)
{
	if (KernelIsa::is_avx2())
	{
		process_block_lanes_int_avx2(st, dst_arr, src_arr, scale_arr, nbr, nbr_spl);
		return;
	}
	process_block_lanes_int_each(st, dst_arr, src_arr, scale_arr, nbr, nbr_spl);
}

// Rebuilds each lane as a temporary section, so process_block() does the filtering. Only the
// histories return to st, since a block doesn't change coefficients; lanes from nbr on stay as
// they were.
void OnePole::process_block_lanes_int_each(
	LaneState& st, float* const dst_arr[], const int* const src_arr[], const float scale_arr[],
	int nbr, long nbr_spl
)
{
	for (int k = 0; k < std::min(nbr, MAX_LANES); ++k)
	{
		OnePole f;
		f._b[0] = st._b0[k];
		f._b[1] = st._b1[k];
		f._a[1] = st._a1[k];
		f._mem_x = st._x1[k];
		f._mem_y = st._y1[k];
		for (long i = 0; i < nbr_spl; ++i)
		{
			dst_arr[k][i] = float(src_arr[k][i]) * scale_arr[k];
		}
		f.process_block(dst_arr[k], dst_arr[k], nbr_spl);
		st._x1[k] = f._mem_x;
		st._y1[k] = f._mem_y;
	}
}

OnePole::LaneState::LaneState()
{
	// The arrays have no initialisers, so parking is what gives the lanes defined values before
	// the first put().
	for (int k = 0; k < MAX_LANES; ++k)
	{
		park(k);
	}
}

// Copies, so f's own histories fall behind as the lane runs, until take() refreshes them. New
// coefficients set on f don't reach the lane without another put().
void OnePole::LaneState::put(int k, OnePole const& f)
{
	_b0[k] = f._b[0];
	_b1[k] = f._b[1];
	_a1[k] = f._a[1];
	_x1[k] = f._mem_x;
	_y1[k] = f._mem_y;
}

// The histories must be copied out before park() zeroes them. Coefficients don't come back: f
// keeps its own.
void OnePole::LaneState::take(int k, OnePole& f)
{
	f._mem_x = _x1[k];
	f._mem_y = _y1[k];
	park(k);
}

// With b0 = 1 and the rest 0, an input of 0.75 gives 0.75. The histories are cleared too, because
// an infinity or NaN left there would still give NaN when multiplied by 0.
void OnePole::LaneState::park(int k)
{
	_b0[k] = 1;
	_b1[k] = 0;
	_a1[k] = 0;
	_x1[k] = 0;
	_y1[k] = 0;
}

// nbr must not exceed 2, the size of the arrays, and the first nbr entries of each must be set;
// with nbr = 0 nothing runs.
void BiquadLanes::process_block(long nbr_spl) const
{
	for (int k = 0; k < nbr; ++k)
	{
		filter_arr[k]->process_block(dst_arr[k], src_arr[k], nbr_spl);
	}
}

}  // namespace dsp
