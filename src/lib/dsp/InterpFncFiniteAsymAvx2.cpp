#include "dsp/InterpFncFiniteAsymAvx2.h"

#include "dsp/KernelIsa.h"
#include "dsp/LanesAvx2.h"

#include <cstdint>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// Rows j0 and j4, j1 and j5... side by side, turned into columns lane by
// lane: gathers are slow on many processors.
PLX_TARGET_AVX2 inline void InterpFncFiniteAsymAvx2_columns(
	__m256& c0, __m256& c1, __m256& c2, __m256& c3, const float (*coef)[4], __m256i j
)
{
	alignas(32) int32_t jj[8];
	_mm256_store_si256(reinterpret_cast<__m256i*>(jj), j);
	c0 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(coef[jj[0]])), _mm_loadu_ps(coef[jj[4]]), 1);
	c1 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(coef[jj[1]])), _mm_loadu_ps(coef[jj[5]]), 1);
	c2 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(coef[jj[2]])), _mm_loadu_ps(coef[jj[6]]), 1);
	c3 = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(coef[jj[3]])), _mm_loadu_ps(coef[jj[7]]), 1);
	const __m256 t0 = _mm256_unpacklo_ps(c0, c1);
	const __m256 t1 = _mm256_unpacklo_ps(c2, c3);
	const __m256 t2 = _mm256_unpackhi_ps(c0, c1);
	const __m256 t3 = _mm256_unpackhi_ps(c2, c3);
	c0 = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(1, 0, 1, 0));
	c1 = _mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 2, 3, 2));
	c2 = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(1, 0, 1, 0));
	c3 = _mm256_shuffle_ps(t2, t3, _MM_SHUFFLE(3, 2, 3, 2));
}

template <bool AFFINE>
PLX_TARGET_AVX2 long InterpFncFiniteAsymAvx2_run(
	float dst[], const float src[], long nbr_spl,
	const float (*coef)[4], int lo, int nbr_seg, float val_minus_inf, float val_plus_inf,
	InterpFncFiniteAsymAvx2::Affine const& aff
)
{
	const long end = nbr_spl & ~7L;
	const __m256 offset = _mm256_set1_ps(float(1 - lo));
	const __m256 one = _mm256_set1_ps(1);
	const __m256 top = _mm256_set1_ps(float(nbr_seg + 1));
	const __m256 last = _mm256_set1_ps(float(nbr_seg));
	const __m256 val_lo = _mm256_set1_ps(val_minus_inf);
	const __m256 val_hi = _mm256_set1_ps(val_plus_inf);
	const __m256i minus_one = _mm256_set1_epi32(-1);
	const __m256 in_add = _mm256_set1_ps(aff._in_add);
	const __m256 in_mul = _mm256_set1_ps(aff._in_mul);
	const __m256 out_add = _mm256_set1_ps(aff._out_add);
	const __m256 out_mul = _mm256_set1_ps(aff._out_mul);
	for (long i = 0; i < end; i += 8)
	{
		__m256 x = _mm256_loadu_ps(src + i);
		if constexpr (AFFINE)
		{
			x = _mm256_mul_ps(_mm256_add_ps(x, in_add), in_mul);
		}
		const __m256 shifted = _mm256_add_ps(x, offset);
		const __m256 below = _mm256_cmp_ps(shifted, one, _CMP_NGE_UQ);   // NaN included
		const __m256 above = _mm256_cmp_ps(shifted, top, _CMP_GE_OS);
		// max gives its second operand for a NaN.
		const __m256 clamped = _mm256_min_ps(_mm256_max_ps(shifted, one), last);
		const __m256i j = _mm256_add_epi32(_mm256_cvttps_epi32(clamped), minus_one);
		__m256 c0;
		__m256 c1;
		__m256 c2;
		__m256 c3;
		InterpFncFiniteAsymAvx2_columns(c0, c1, c2, c3, coef, j);
		__m256 y = _mm256_add_ps(_mm256_mul_ps(c3, x), c2);
		y = _mm256_add_ps(_mm256_mul_ps(y, x), c1);
		y = _mm256_add_ps(_mm256_mul_ps(y, x), c0);
		// Never both: a NaN is below only.
		y = _mm256_blendv_ps(y, val_lo, below);
		y = _mm256_blendv_ps(y, val_hi, above);
		if constexpr (AFFINE)
		{
			y = _mm256_mul_ps(_mm256_add_ps(y, out_add), out_mul);
		}
		_mm256_storeu_ps(dst + i, y);
	}
	return end;
}

// The mean of one piece between two ends, in the order of the four-wide loop,
// from its coefficients times their weights.
PLX_TARGET_AVX2 inline __m256 InterpFncFiniteAsymAvx2_mean_in_piece(
	__m256 c0, __m256 c1w, __m256 c2w, __m256 c3w, __m256 a, __m256 b
)
{
	const __m256 sum = _mm256_add_ps(a, b);
	const __m256 sq = _mm256_add_ps(_mm256_mul_ps(a, a), _mm256_mul_ps(b, b));
	__m256 y = _mm256_mul_ps(c3w, _mm256_mul_ps(sum, sq));
	y = _mm256_add_ps(y, _mm256_mul_ps(c2w, _mm256_add_ps(sq, _mm256_mul_ps(a, b))));
	y = _mm256_add_ps(y, _mm256_mul_ps(c1w, sum));
	return _mm256_add_ps(y, c0);
}

// Eight lanes' pieces from a table of at most 16 held in registers, one
// column of weighed coefficients per pair: two permutations and a blend on
// bit 3.
struct InterpFncFiniteAsymAvx2_Cols16
{
	PLX_TARGET_AVX2 explicit InterpFncFiniteAsymAvx2_Cols16(const float (*cols)[16])
	{
		for (int k = 0; k < 4; ++k)
		{
			_lo[k] = _mm256_loadu_ps(cols[k]);
			_hi[k] = _mm256_loadu_ps(cols[k] + 8);
		}
	}

	PLX_TARGET_AVX2 void get(__m256& c0, __m256& c1, __m256& c2, __m256& c3, __m256i e) const
	{
		const __m256 sel = _mm256_castsi256_ps(_mm256_slli_epi32(e, 28));
		c0 = _mm256_blendv_ps(_mm256_permutevar8x32_ps(_lo[0], e), _mm256_permutevar8x32_ps(_hi[0], e), sel);
		c1 = _mm256_blendv_ps(_mm256_permutevar8x32_ps(_lo[1], e), _mm256_permutevar8x32_ps(_hi[1], e), sel);
		c2 = _mm256_blendv_ps(_mm256_permutevar8x32_ps(_lo[2], e), _mm256_permutevar8x32_ps(_hi[2], e), sel);
		c3 = _mm256_blendv_ps(_mm256_permutevar8x32_ps(_lo[3], e), _mm256_permutevar8x32_ps(_hi[3], e), sel);
	}

	__m256 _lo[4];
	__m256 _hi[4];
};

// Any number of pieces, row by row from memory, weighed as they come.
struct InterpFncFiniteAsymAvx2_Rows
{
	PLX_TARGET_AVX2 void get(__m256& c0, __m256& c1, __m256& c2, __m256& c3, __m256i e) const
	{
		typedef InterpFncFiniteAsymAvx2 K;
		InterpFncFiniteAsymAvx2_columns(c0, c1, c2, c3, _coef, e);
		c1 = _mm256_mul_ps(c1, _mm256_set1_ps(K::MEAN_WEIGHT[1]));
		c2 = _mm256_mul_ps(c2, _mm256_set1_ps(K::MEAN_WEIGHT[2]));
		c3 = _mm256_mul_ps(c3, _mm256_set1_ps(K::MEAN_WEIGHT[3]));
	}

	const float (*_coef)[4];
};

// What the mean passes share, made once per block.
struct InterpFncFiniteAsymAvx2_MeanConsts
{
	PLX_TARGET_AVX2 InterpFncFiniteAsymAvx2_MeanConsts(int lo, int nbr_seg)
	:	_offset(_mm256_set1_ps(float(1 - lo)))
	,	_top(_mm256_set1_ps(float(nbr_seg + 1)))
	,	_edge_ofs(_mm256_set1_ps(float(lo - 1)))
	,	_abs_mask(_mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF)))
	,	_x_max(_mm256_set1_ps(InterpFncFiniteAsymAvx2::MEAN_X_MAX))
	,	_dx_min(_mm256_set1_ps(InterpFncFiniteAsymAvx2::MEAN_DX_MIN))
	,	_one(_mm256_set1_epi32(1))
	{
	}

	__m256 _offset;
	__m256 _top;
	__m256 _edge_ofs;
	__m256 _abs_mask;
	__m256 _x_max;
	__m256 _dx_min;
	__m256i _one;
};

// An end's piece number with the flat ones, 0 below the range and nbr_seg +
// 1 above, and whether it lies within MEAN_X_MAX (false for NaN too).
struct InterpFncFiniteAsymAvx2_End
{
	__m256i _e;
	__m256 _ok;
};

PLX_TARGET_AVX2 inline __m256i InterpFncFiniteAsymAvx2_piece(
	__m256 x, InterpFncFiniteAsymAvx2_MeanConsts const& k, __m256 zero
)
{
	return _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(_mm256_add_ps(x, k._offset), zero), k._top));
}

PLX_TARGET_AVX2 inline __m256 InterpFncFiniteAsymAvx2_in_reach(__m256 x, InterpFncFiniteAsymAvx2_MeanConsts const& k)
{
	return _mm256_cmp_ps(_mm256_and_ps(x, k._abs_mask), k._x_max, _CMP_LT_OQ);
}

// The means between a = x[0..7] and b = x[1..8], which x also holds for the
// lanes redone one by one. Lanes whose ends lie in one piece (flat ones past
// the range included) get its polynomial, with the bits of the four-wide
// loop. Lanes across one edge split there: ((edge - a) mean_a + (b - edge)
// mean_b) / (b - a), both weights of one sign, so nothing cancels.
// redo(res, rest_mask, a, b) redoes the others one by one (more edges, ends
// too close or too large). end_a and end_b: the ends a and b. c holds the
// pieces of end_a and receives those of end_b, which a pass whose a is this
// b takes as they are.
template <class G, class R>
PLX_TARGET_AVX2 inline __m256 InterpFncFiniteAsymAvx2_mean_pass_from(
	__m256 a, __m256 b, InterpFncFiniteAsymAvx2_End const& end_a, InterpFncFiniteAsymAvx2_End const& end_b,
	__m256 (&c)[4], G const& pieces, InterpFncFiniteAsymAvx2_MeanConsts const& k, R const& redo
)
{
	const __m256i ea = end_a._e;
	const __m256i eb = end_b._e;
	const __m256 ok = _mm256_and_ps(end_a._ok, end_b._ok);
	const __m256 same = _mm256_and_ps(ok, _mm256_castsi256_ps(_mm256_cmpeq_epi32(ea, eb)));
	const int same_mask = _mm256_movemask_ps(same);
	// Every lane's ends in one piece: c is end_b's already.
	if (same_mask == 0xFF)
	{
		return InterpFncFiniteAsymAvx2_mean_in_piece(c[0], c[1], c[2], c[3], a, b);
	}
	const __m256i step = _mm256_abs_epi32(_mm256_sub_epi32(ea, eb));
	const __m256 dx = _mm256_sub_ps(b, a);
	const __m256 single = _mm256_and_ps(
		_mm256_and_ps(ok, _mm256_castsi256_ps(_mm256_cmpeq_epi32(step, k._one))),
		_mm256_cmp_ps(_mm256_and_ps(dx, k._abs_mask), k._dx_min, _CMP_GE_OQ)
	);
	const __m256 edge = _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_max_epi32(ea, eb)), k._edge_ofs);
	const __m256 m_a = InterpFncFiniteAsymAvx2_mean_in_piece(c[0], c[1], c[2], c[3], a, _mm256_blendv_ps(edge, b, same));
	pieces.get(c[0], c[1], c[2], c[3], eb);
	const __m256 m_b = InterpFncFiniteAsymAvx2_mean_in_piece(c[0], c[1], c[2], c[3], edge, b);
	const __m256 split = _mm256_div_ps(
		_mm256_add_ps(_mm256_mul_ps(_mm256_sub_ps(edge, a), m_a), _mm256_mul_ps(_mm256_sub_ps(b, edge), m_b)),
		dx
	);
	const __m256 res = _mm256_blendv_ps(split, m_a, same);
	const int rest_mask = ~(same_mask | _mm256_movemask_ps(single)) & 0xFF;
	if (rest_mask == 0)
	{
		return res;
	}
	return redo(res, rest_mask, a, b);
}

template <class G, class R>
PLX_TARGET_AVX2 inline __m256 InterpFncFiniteAsymAvx2_mean_pass(
	__m256 a, __m256 b, InterpFncFiniteAsymAvx2_End const& end_a, InterpFncFiniteAsymAvx2_End const& end_b,
	G const& pieces, InterpFncFiniteAsymAvx2_MeanConsts const& k, R const& redo
)
{
	__m256 c[4];
	pieces.get(c[0], c[1], c[2], c[3], end_a._e);
	return InterpFncFiniteAsymAvx2_mean_pass_from(a, b, end_a, end_b, c, pieces, k, redo);
}

template <class G, class R>
PLX_TARGET_AVX2 inline __m256 InterpFncFiniteAsymAvx2_mean_pass(
	__m256 a, __m256 b, G const& pieces, InterpFncFiniteAsymAvx2_MeanConsts const& k, R const& redo
)
{
	const __m256 zero = _mm256_setzero_ps();
	const __m256i ea = InterpFncFiniteAsymAvx2_piece(a, k, zero);
	const __m256i eb = InterpFncFiniteAsymAvx2_piece(b, k, zero);
	return InterpFncFiniteAsymAvx2_mean_pass(
		a, b, InterpFncFiniteAsymAvx2_End { ea, InterpFncFiniteAsymAvx2_in_reach(a, k) },
		InterpFncFiniteAsymAvx2_End { eb, InterpFncFiniteAsymAvx2_in_reach(b, k) }, pieces, k, redo
	);
}

// Lane j's ends from a row of inputs, x[j] and x[j + 1].
struct InterpFncFiniteAsymAvx2_RedoRow
{
	const float* _x;
	float (*_mean)(float x0, float x1);

	[[gnu::always_inline]] PLX_TARGET_AVX2 inline __m256 operator()(__m256 res, int rest_mask, __m256, __m256) const
	{
		alignas(32) float res_arr[8];
		_mm256_store_ps(res_arr, res);
		while (rest_mask != 0)
		{
			const int j = __builtin_ctz(unsigned(rest_mask));
			rest_mask &= rest_mask - 1;
			res_arr[j] = _mean(_x[j], _x[j + 1]);
		}
		return _mm256_load_ps(res_arr);
	}
};

// Lane j's ends from the pass's own vectors, for lanes that are blocks of
// their own; the lanes outside lane_mask are left as they are.
struct InterpFncFiniteAsymAvx2_RedoLanes
{
	int _lane_mask;
	float (*_mean)(float x0, float x1);

	[[gnu::always_inline]] PLX_TARGET_AVX2 inline __m256 operator()(__m256 res, int rest_mask, __m256 a, __m256 b) const
	{
		rest_mask &= _lane_mask;
		if (rest_mask == 0)
		{
			return res;
		}
		alignas(32) float res_arr[8];
		alignas(32) float a_arr[8];
		alignas(32) float b_arr[8];
		_mm256_store_ps(res_arr, res);
		_mm256_store_ps(a_arr, a);
		_mm256_store_ps(b_arr, b);
		while (rest_mask != 0)
		{
			const int j = __builtin_ctz(unsigned(rest_mask));
			rest_mask &= rest_mask - 1;
			res_arr[j] = _mean(a_arr[j], b_arr[j]);
		}
		return _mm256_load_ps(res_arr);
	}
};

template <class G>
PLX_TARGET_AVX2 long InterpFncFiniteAsymAvx2_mean(
	float dst[], const float x[], long nbr_spl, G const& pieces, int lo, int nbr_seg,
	float (*mean)(float x0, float x1)
)
{
	const long end = nbr_spl & ~7L;
	const InterpFncFiniteAsymAvx2_MeanConsts k(lo, nbr_seg);
	for (long i = 0; i < end; i += 8)
	{
		const __m256 a = _mm256_loadu_ps(x + i);
		const __m256 b = _mm256_loadu_ps(x + i + 1);
		_mm256_storeu_ps(dst + i, InterpFncFiniteAsymAvx2_mean_pass(a, b, pieces, k, InterpFncFiniteAsymAvx2_RedoRow { x + i, mean }));
	}
	return end;
}

// The inputs made and the outputs stepped in the passes of the means: each
// pass's last input, kept in a register, starts the next one's.
[[gnu::always_inline]] PLX_TARGET_AVX2 inline void InterpFncFiniteAsymAvx2_mean_steps_run(
	float dst[], float x[], const float src[], long end, InterpFncFiniteAsymAvx2::MeanSteps const& st,
	InterpFncFiniteAsymAvx2_Cols16 const& pieces, InterpFncFiniteAsymAvx2_MeanConsts const& k,
	float (*mean)(float x0, float x1)
)
{
	const __m256i iota = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
	const __m256i rot = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6);
	const __m256 in_gain = _mm256_set1_ps(st._in_gain);
	const __m256 in_add = _mm256_set1_ps(st._in_add);
	const __m256 in_mul = _mm256_set1_ps(st._in_mul);
	const __m256 in_mul_step = _mm256_set1_ps(st._in_mul_step);
	const __m256 out_sub = _mm256_set1_ps(st._out_sub);
	const __m256 out_mul = _mm256_set1_ps(st._out_mul);
	const __m256 out_mul_step = _mm256_set1_ps(st._out_mul_step);
	__m256 prev = _mm256_set1_ps(x[0]);
	for (long i = 0; i < end; i += 8)
	{
		// float(i + lane), exact as the scalar loops' float(i).
		const __m256 fi = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(int32_t(i)), iota));
		const __m256 s = _mm256_add_ps(_mm256_loadu_ps(src + i), _mm256_loadu_ps(src + i + 1));
		const __m256 b = _mm256_mul_ps(
			_mm256_add_ps(_mm256_mul_ps(s, in_gain), in_add), _mm256_add_ps(in_mul, _mm256_mul_ps(fi, in_mul_step))
		);
		_mm256_storeu_ps(x + i + 1, b);
		const __m256 a = _mm256_blend_ps(
			_mm256_permutevar8x32_ps(b, rot), _mm256_permutevar8x32_ps(prev, rot), 0x01
		);
		prev = b;
		const __m256 m = InterpFncFiniteAsymAvx2_mean_pass(a, b, pieces, k, InterpFncFiniteAsymAvx2_RedoRow { x + i, mean });
		_mm256_storeu_ps(
			dst + i, _mm256_mul_ps(_mm256_sub_ps(m, out_sub), _mm256_add_ps(out_mul, _mm256_mul_ps(fi, out_mul_step)))
		);
	}
}

PLX_TARGET_AVX2 long InterpFncFiniteAsymAvx2_mean_steps(
	float dst[], float x[], const float src[], long nbr_spl, InterpFncFiniteAsymAvx2::MeanSteps const& st,
	const float (*mean_cols)[16], int lo, int nbr_seg, float (*mean)(float x0, float x1)
)
{
	const long end = nbr_spl & ~7L;
	const InterpFncFiniteAsymAvx2_Cols16 pieces(mean_cols);
	const InterpFncFiniteAsymAvx2_MeanConsts k(lo, nbr_seg);
	InterpFncFiniteAsymAvx2_mean_steps_run(dst, x, src, end, st, pieces, k, mean);
	return end;
}

// The lanes' steps of mean_steps_cross, each a vector across the lanes.
struct InterpFncFiniteAsymAvx2_CrossSteps
{
	PLX_TARGET_AVX2 explicit InterpFncFiniteAsymAvx2_CrossSteps(InterpFncFiniteAsymAvx2::MeanStepsCross const& c)
	:	_in_gain(_mm256_load_ps(c._in_gain))
	,	_in_add(_mm256_load_ps(c._in_add))
	,	_in_mul(_mm256_load_ps(c._in_mul))
	,	_in_mul_step(_mm256_load_ps(c._in_mul_step))
	,	_out_sub(_mm256_load_ps(c._out_sub))
	,	_out_mul(_mm256_load_ps(c._out_mul))
	,	_out_mul_step(_mm256_load_ps(c._out_mul_step))
	{
	}

	__m256 _in_gain;
	__m256 _in_add;
	__m256 _in_mul;
	__m256 _in_mul_step;
	__m256 _out_sub;
	__m256 _out_mul;
	__m256 _out_mul_step;
};

// One pass of mean_steps_cross, sample i of every lane's block (fi holds
// float(i)): from its end a, with its pieces in c, and the sines s_prev and
// s_next to its end b and b's pieces. Gives the outputs.
template <bool FLAT, class G, class R>
[[gnu::always_inline]] PLX_TARGET_AVX2 inline __m256 InterpFncFiniteAsymAvx2_cross_pass(
	InterpFncFiniteAsymAvx2_CrossSteps const& cs, __m256 fi, __m256 a, InterpFncFiniteAsymAvx2_End const& end_a,
	__m256 s_prev, __m256 s_next, __m256 (&c)[4], __m256& b, InterpFncFiniteAsymAvx2_End& end_b,
	G const& pieces, InterpFncFiniteAsymAvx2_MeanConsts const& k, R const& redo
)
{
	const __m256 zero = _mm256_setzero_ps();
	const __m256 in = _mm256_add_ps(_mm256_mul_ps(_mm256_add_ps(s_prev, s_next), cs._in_gain), cs._in_add);
	b = FLAT ? _mm256_mul_ps(in, cs._in_mul) : _mm256_mul_ps(
		in, _mm256_add_ps(cs._in_mul, _mm256_mul_ps(fi, cs._in_mul_step))
	);
	end_b = InterpFncFiniteAsymAvx2_End {
		InterpFncFiniteAsymAvx2_piece(b, k, zero), InterpFncFiniteAsymAvx2_in_reach(b, k)
	};
	const __m256 m = _mm256_sub_ps(
		InterpFncFiniteAsymAvx2_mean_pass_from(a, b, end_a, end_b, c, pieces, k, redo), cs._out_sub
	);
	return FLAT ? _mm256_mul_ps(m, cs._out_mul) : _mm256_mul_ps(
		m, _mm256_add_ps(cs._out_mul, _mm256_mul_ps(fi, cs._out_mul_step))
	);
}

// The steps of mean_steps_run, a sample of every lane's block a pass; eight
// passes' outputs are turned into eight samples of each block. Each pass's
// end b is the next one's a, with its pieces; two passes a turn, so that
// neither end has to move between registers. FLAT: no lane's multipliers
// step and none is zero, so that mul + i * step, step a zero, is mul itself.
template <bool FLAT>
PLX_TARGET_AVX2 void InterpFncFiniteAsymAvx2_mean_steps_cross(
	InterpFncFiniteAsymAvx2::MeanStepsCross const& c, const float src[], int nbr, long nbr_spl, float x_end[],
	const float (*mean_cols)[16], int lo, int nbr_seg, float (*mean)(float x0, float x1)
)
{
	constexpr int L = InterpFncFiniteAsymAvx2::CROSS_LANES;
	const InterpFncFiniteAsymAvx2_Cols16 pieces(mean_cols);
	const InterpFncFiniteAsymAvx2_MeanConsts k(lo, nbr_seg);
	const InterpFncFiniteAsymAvx2_RedoLanes redo { (1 << nbr) - 1, mean };
	const InterpFncFiniteAsymAvx2_CrossSteps cs(c);
	const __m256 one = _mm256_set1_ps(1);
	const __m256 zero = _mm256_setzero_ps();
	// float(i), exact as the scalar loops' float(i).
	__m256 fi = zero;
	__m256 a = _mm256_load_ps(c._x0);
	InterpFncFiniteAsymAvx2_End end_a { InterpFncFiniteAsymAvx2_piece(a, k, zero), InterpFncFiniteAsymAvx2_in_reach(a, k) };
	__m256 c_a[4];
	pieces.get(c_a[0], c_a[1], c_a[2], c_a[3], end_a._e);
	__m256 s_prev = _mm256_loadu_ps(src);
	for (long i = 0; i < nbr_spl; i += 8)
	{
		__m256 r[8];
		for (int j = 0; j < 8; j += 2)
		{
			const __m256 s_mid = _mm256_loadu_ps(src + (i + j + 1) * L);
			const __m256 s_next = _mm256_loadu_ps(src + (i + j + 2) * L);
			__m256 b;
			InterpFncFiniteAsymAvx2_End end_b;
			r[j] = InterpFncFiniteAsymAvx2_cross_pass<FLAT>(
				cs, fi, a, end_a, s_prev, s_mid, c_a, b, end_b, pieces, k, redo
			);
			if (! FLAT)
			{
				fi = _mm256_add_ps(fi, one);
			}
			r[j + 1] = InterpFncFiniteAsymAvx2_cross_pass<FLAT>(
				cs, fi, b, end_b, s_mid, s_next, c_a, a, end_a, pieces, k, redo
			);
			if (! FLAT)
			{
				fi = _mm256_add_ps(fi, one);
			}
			s_prev = s_next;
		}
		lanes_transpose_8x8(r);
		for (int v = 0; v < nbr; ++v)
		{
			_mm256_storeu_ps(c._dst[v] + i, r[v]);
		}
	}
	_mm256_storeu_ps(x_end, a);
}

// Whether no lane's multipliers step and none is zero (nor NaN).
PLX_TARGET_AVX2 inline bool InterpFncFiniteAsymAvx2_is_flat(InterpFncFiniteAsymAvx2::MeanStepsCross const& c)
{
	const __m256 zero = _mm256_setzero_ps();
	const __m256 step_zero = _mm256_and_ps(
		_mm256_cmp_ps(_mm256_load_ps(c._in_mul_step), zero, _CMP_EQ_OQ),
		_mm256_cmp_ps(_mm256_load_ps(c._out_mul_step), zero, _CMP_EQ_OQ)
	);
	const __m256 mul_set = _mm256_and_ps(
		_mm256_cmp_ps(_mm256_load_ps(c._in_mul), zero, _CMP_NEQ_OQ),
		_mm256_cmp_ps(_mm256_load_ps(c._out_mul), zero, _CMP_NEQ_OQ)
	);
	return _mm256_movemask_ps(_mm256_and_ps(step_zero, mul_set)) == 0xFF;
}

PLX_TARGET_AVX2 void InterpFncFiniteAsymAvx2_mean_steps_cross_any(
	InterpFncFiniteAsymAvx2::MeanStepsCross const& c, const float src[], int nbr, long nbr_spl, float x_end[],
	const float (*mean_cols)[16], int lo, int nbr_seg, float (*mean)(float x0, float x1)
)
{
	if (InterpFncFiniteAsymAvx2_is_flat(c))
	{
		InterpFncFiniteAsymAvx2_mean_steps_cross<true>(c, src, nbr, nbr_spl, x_end, mean_cols, lo, nbr_seg, mean);
	}
	else
	{
		InterpFncFiniteAsymAvx2_mean_steps_cross<false>(c, src, nbr, nbr_spl, x_end, mean_cols, lo, nbr_seg, mean);
	}
}

}  // namespace

long InterpFncFiniteAsymAvx2::compute_mean_block(
	float dst[], const float x[], long nbr_spl,
	const float (*mean_coef)[4], const float (*mean_cols)[16], int lo, int nbr_seg,
	float (*mean)(float x0, float x1)
)
{
	if (mean_cols != nullptr)
	{
		return InterpFncFiniteAsymAvx2_mean(
			dst, x, nbr_spl, InterpFncFiniteAsymAvx2_Cols16(mean_cols), lo, nbr_seg, mean
		);
	}
	return InterpFncFiniteAsymAvx2_mean(
		dst, x, nbr_spl, InterpFncFiniteAsymAvx2_Rows { mean_coef }, lo, nbr_seg, mean
	);
}

long InterpFncFiniteAsymAvx2::compute_mean_block_steps(
	float dst[], float x[], const float src[], long nbr_spl, MeanSteps const& st,
	const float (*mean_cols)[16], int lo, int nbr_seg, float (*mean)(float x0, float x1)
)
{
	return InterpFncFiniteAsymAvx2_mean_steps(dst, x, src, nbr_spl, st, mean_cols, lo, nbr_seg, mean);
}

void InterpFncFiniteAsymAvx2::compute_mean_block_steps_cross(
	MeanStepsCross const& c, const float src[], int nbr, long nbr_spl, float x_end[],
	const float (*mean_cols)[16], int lo, int nbr_seg, float (*mean)(float x0, float x1)
)
{
	InterpFncFiniteAsymAvx2_mean_steps_cross_any(c, src, nbr, nbr_spl, x_end, mean_cols, lo, nbr_seg, mean);
}

long InterpFncFiniteAsymAvx2::compute_block(
	float dst[], const float src[], long nbr_spl,
	const float (*coef)[4], int lo, int nbr_seg, float val_minus_inf, float val_plus_inf,
	Affine const* aff_ptr
)
{
	if (aff_ptr != nullptr)
	{
		return InterpFncFiniteAsymAvx2_run<true>(
			dst, src, nbr_spl, coef, lo, nbr_seg, val_minus_inf, val_plus_inf, *aff_ptr
		);
	}
	return InterpFncFiniteAsymAvx2_run<false>(
		dst, src, nbr_spl, coef, lo, nbr_seg, val_minus_inf, val_plus_inf, Affine {}
	);
}

#else

long InterpFncFiniteAsymAvx2::compute_block(float*, const float*, long, const float (*)[4], int, int, float, float, Affine const*)
{
	return 0;
}

long InterpFncFiniteAsymAvx2::compute_mean_block(
	float*, const float*, long, const float (*)[4], const float (*)[16], int, int, float (*)(float, float)
)
{
	return 0;
}

long InterpFncFiniteAsymAvx2::compute_mean_block_steps(
	float*, float*, const float*, long, MeanSteps const&, const float (*)[16], int, int, float (*)(float, float)
)
{
	return 0;
}

void InterpFncFiniteAsymAvx2::compute_mean_block_steps_cross(
	MeanStepsCross const&, const float*, int, long, float*, const float (*)[16], int, int, float (*)(float, float)
)
{
}

#endif

}  // namespace dsp
