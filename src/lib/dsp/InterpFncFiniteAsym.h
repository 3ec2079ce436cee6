#pragma once

#include "dsp/InterpFncFiniteAsymAvx2.h"
#include "dsp/KernelIsa.h"
#include "dsp/hermite_segment.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dsp
{

// A function of one variable on LO .. HI read from a table of cubic Hermite pieces,
// one per unit, with F(LO) below the range and F(HI) above it. Shared by all users
// of an instance; F is a function object class taking and returning a double.
//
// init_coef() fills the table once, without a lock: the owners call it from their
// constructors, and the first call must finish before any compute() of the instance.
template <int LO, int HI, class F>
class InterpFncFiniteAsym
{
public:
	static_assert(LO < HI);
	static constexpr int NBR_SEG = HI - LO;

	static void init_coef();
	static inline float compute(float x);
	// compute() over a block, equal to it value by value; dst may be src.
	static void compute_block(float dst[], const float src[], long nbr_spl);
	// The same between two affine steps, each rounded as written:
	// dst = (compute((src + in_add) * in_mul) + out_add) * out_mul.
	static void compute_block_affine(
		float dst[], const float src[], long nbr_spl,
		float in_add, float in_mul, float out_add, float out_mul
	);
	// The mean of compute() over x0 .. x1 (its antiderivative's difference
	// quotient; compute() of the midpoint when they are too close). A curve
	// read this way between successive inputs folds far less of the harmonics
	// it adds above half the sample rate.
	static inline float compute_mean(float x0, float x1);
	// Ends a mean splits at a piece edge: past MEAN_X_MAX only the
	// antiderivative copes (a polynomial would overflow), and ends closer
	// than MEAN_DX_MIN give compute() of the midpoint.
	static constexpr float MEAN_X_MAX = InterpFncFiniteAsymAvx2::MEAN_X_MAX;
	static constexpr float MEAN_DX_MIN = InterpFncFiniteAsymAvx2::MEAN_DX_MIN;
	// dst[i] = compute_mean(x[i], x[i + 1]) for i below nbr_spl: x holds
	// nbr_spl + 1 values; dst may not overlap it.
	static void compute_mean_block(float dst[], const float x[], long nbr_spl);
	// The same with the steps around it made in its passes (see
	// InterpFncFiniteAsymAvx2::compute_mean_block_steps), where wide passes
	// make the whole block; answers false, having done nothing, where not.
	static bool compute_mean_block_steps(
		float dst[], float x[], const float src[], long nbr_spl, InterpFncFiniteAsymAvx2::MeanSteps const& st
	);
	// compute_mean_block_steps of several blocks across the lanes of each
	// vector (InterpFncFiniteAsymAvx2::compute_mean_block_steps_cross), with AVX2
	// only, nbr_spl a multiple of 8 (0 included: x_end then takes the x0).
	static void compute_mean_block_steps_cross(
		InterpFncFiniteAsymAvx2::MeanStepsCross const& c, const float src[], int nbr, long nbr_spl, float x_end[]
	);
	// The antiderivative of compute(), 0 at LO.
	static double integrate(double x);

	// Entry i: the cubic for x in LO + i .. LO + i + 1, in the function's coordinate.
	static float _coef[NBR_SEG][4];
	static float _val_minus_inf;
	static float _val_plus_inf;
	static bool _coef_init_flag;

private:
	// Segment of x as compute() picks it: -1 below the range, NBR_SEG above.
	static inline int find_seg(float x);
	// The mean of the piece with coefficients c over x0 .. x1, in the order
	// of the wide passes.
	static inline float mean_in_piece(float const c[4], float x0, float x1);
	// Ends in neighbouring pieces: the two parts' means weighted by their
	// lengths, each a product of small quantities.
	static inline float mean_across_edge(int j0, int j1, float x0, float x1);
	// An antiderivative of the piece with coefficients c.
	static double primitive(float const c[4], double x)
	{
		return (((double(c[3]) / 4 * x + double(c[2]) / 3) * x + double(c[1]) / 2) * x + double(c[0])) * x;
	}

	// The antiderivative at the start of each segment, and at HI.
	static double _int_base[NBR_SEG + 1];
	// _coef with a flat piece at each end (the value outside the range), for
	// the means: entry j + 1 for segment j.
	static float _mean_coef[NBR_SEG + 2][4];
	// The same as columns, one per coefficient times the weight the mean
	// gives it (1, 1/2, 1/3, 1/4), for the wide passes when they fit in 16.
	static constexpr bool MEAN_COLS_FLAG = (NBR_SEG + 2 <= 16);
	static float _mean_cols[4][16];
	template <bool AFFINE>
	static void compute_block_tpl(float dst[], const float src[], long nbr_spl, InterpFncFiniteAsymAvx2::Affine const& aff);
};

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::_coef[NBR_SEG][4] = {};

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::_val_minus_inf = 0;

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::_val_plus_inf = 0;

template <int LO, int HI, class F>
bool InterpFncFiniteAsym<LO, HI, F>::_coef_init_flag = false;

template <int LO, int HI, class F>
double InterpFncFiniteAsym<LO, HI, F>::_int_base[NBR_SEG + 1] = {};

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::_mean_coef[NBR_SEG + 2][4] = {};

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::_mean_cols[4][16] = {};

template <int LO, int HI, class F>
void InterpFncFiniteAsym<LO, HI, F>::init_coef()
{
	if (_coef_init_flag)
	{
		return;
	}
	F fnc;
	const double h = 1.0 / 2048;
	double y[NBR_SEG + 1];
	double d[NBR_SEG + 1];
	for (int i = 0; i <= NBR_SEG; ++i)
	{
		const double x = LO + i;
		y[i] = fnc(x);
		d[i] = (fnc(x + h) - fnc(x - h)) * 1024;
	}
	for (int i = 0; i < NBR_SEG; ++i)
	{
		make_hermite_segment(_coef[i], LO + i, y[i], y[i + 1], d[i], d[i + 1]);
	}
	_val_minus_inf = float(y[0]);
	_val_plus_inf = float(y[NBR_SEG]);
	_int_base[0] = 0;
	for (int i = 0; i < NBR_SEG; ++i)
	{
		_int_base[i + 1] = _int_base[i] + primitive(_coef[i], LO + i + 1) - primitive(_coef[i], LO + i);
	}
	for (int i = 0; i < NBR_SEG; ++i)
	{
		for (int k = 0; k < 4; ++k)
		{
			_mean_coef[i + 1][k] = _coef[i][k];
		}
	}
	_mean_coef[0][0] = _val_minus_inf;
	_mean_coef[NBR_SEG + 1][0] = _val_plus_inf;
	if constexpr (MEAN_COLS_FLAG)
	{
		for (int i = 0; i < NBR_SEG + 2; ++i)
		{
			for (int k = 0; k < 4; ++k)
			{
				_mean_cols[k][i] = _mean_coef[i][k] * InterpFncFiniteAsymAvx2::MEAN_WEIGHT[k];
			}
		}
	}
	_coef_init_flag = true;
}

template <int LO, int HI, class F>
int InterpFncFiniteAsym<LO, HI, F>::find_seg(float x)
{
	const float shifted = x + float(1 - LO);
	if (! (shifted >= 1))
	{
		return -1;
	}
	if (shifted >= float(NBR_SEG + 1))
	{
		return NBR_SEG;
	}
	return int(shifted) - 1;
}

template <int LO, int HI, class F>
double InterpFncFiniteAsym<LO, HI, F>::integrate(double x)
{
	const int j = find_seg(float(x));
	if (j < 0)
	{
		return double(_val_minus_inf) * (x - LO);
	}
	if (j >= NBR_SEG)
	{
		return _int_base[NBR_SEG] + double(_val_plus_inf) * (x - HI);
	}
	return _int_base[j] + primitive(_coef[j], x) - primitive(_coef[j], LO + j);
}

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::compute_mean(float x0, float x1)
{
	const int j = find_seg(x0);
	const int j1 = find_seg(x1);
	if (j == j1)
	{
		// Within one piece the quotient is a polynomial in the two ends: no
		// cancellation however close they are.
		if (j < 0)
		{
			return _val_minus_inf;
		}
		if (j >= NBR_SEG)
		{
			return _val_plus_inf;
		}
		const float* c = _coef[j];
		const float s = x0 + x1;
		const float q = x0 * x0 + x1 * x1;
		return c[0] + c[1] * 0.5f * s + c[2] * (1.0f / 3) * (q + x0 * x1) + c[3] * 0.25f * s * q;
	}
	if ((j1 - j == 1 || j - j1 == 1)
	    && std::fabs(x0) < MEAN_X_MAX && std::fabs(x1) < MEAN_X_MAX
	    && std::fabs(x1 - x0) >= MEAN_DX_MIN)
	{
		return mean_across_edge(j, j1, x0, x1);
	}
	const double dx = double(x1) - double(x0);
	if (std::fabs(dx) < 1e-5)
	{
		return compute(0.5f * (x0 + x1));
	}
	return float((integrate(x1) - integrate(x0)) / dx);
}

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::mean_in_piece(float const c[4], float x0, float x1)
{
	const float s = x0 + x1;
	const float q = x0 * x0 + x1 * x1;
	constexpr auto& w = InterpFncFiniteAsymAvx2::MEAN_WEIGHT;
	float y = (c[3] * w[3]) * (s * q);
	y = y + (c[2] * w[2]) * (q + x0 * x1);
	y = y + (c[1] * w[1]) * s;
	return y + c[0];
}

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::mean_across_edge(int j0, int j1, float x0, float x1)
{
	const int e = std::max(j0, j1);
	const float edge = float(LO + e);
	const float m0 = mean_in_piece(_mean_coef[j0 + 1], x0, edge);
	const float m1 = mean_in_piece(_mean_coef[j1 + 1], edge, x1);
	return ((edge - x0) * m0 + (x1 - edge) * m1) / (x1 - x0);
}

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::compute(float x)
{
	// The added 1 sends inputs between LO - 1 and LO, whose truncation would be 0,
	// below the range.
	const float shifted = x + float(1 - LO);
	if (! (shifted >= 1))
	{
		return _val_minus_inf;
	}
	if (shifted >= float(NBR_SEG + 1))
	{
		return _val_plus_inf;
	}
	const int j = int(shifted) - 1;
	const float* c = _coef[j];
	return ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
}

template <int LO, int HI, class F>
void InterpFncFiniteAsym<LO, HI, F>::compute_block(float dst[], const float src[], long nbr_spl)
{
	compute_block_tpl<false>(dst, src, nbr_spl, InterpFncFiniteAsymAvx2::Affine {});
}

template <int LO, int HI, class F>
void InterpFncFiniteAsym<LO, HI, F>::compute_block_affine(
	float dst[], const float src[], long nbr_spl,
	float in_add, float in_mul, float out_add, float out_mul
)
{
	compute_block_tpl<true>(
		dst, src, nbr_spl, InterpFncFiniteAsymAvx2::Affine { in_add, in_mul, out_add, out_mul }
	);
}

// Four values per pass. Where both ends of a lane lie in one piece (nearly
// always: successive inputs are close) the quotient is the piece's
// polynomial; the other lanes are redone one by one. The wide passes also
// split the lanes across one edge themselves, with compute_mean()'s bits.
template <int LO, int HI, class F>
void InterpFncFiniteAsym<LO, HI, F>::compute_mean_block(float dst[], const float x[], long nbr_spl)
{
	long i = 0;
	if (KernelIsa::is_avx2())
	{
		i = InterpFncFiniteAsymAvx2::compute_mean_block(
			dst, x, nbr_spl, _mean_coef, MEAN_COLS_FLAG ? _mean_cols : nullptr, LO, NBR_SEG, &compute_mean
		);
		if (i >= nbr_spl)
		{
			return;
		}
	}
#if defined(__SSE2__)
	const __m128 offset = _mm_set1_ps(float(1 - LO));
	const __m128 one = _mm_set1_ps(1);
	const __m128 top = _mm_set1_ps(float(NBR_SEG + 1));
	const __m128 last = _mm_set1_ps(float(NBR_SEG));
	const __m128 half = _mm_set1_ps(0.5f);
	const __m128 third = _mm_set1_ps(1.0f / 3);
	const __m128 quarter = _mm_set1_ps(0.25f);
	const __m128i minus_one = _mm_set1_epi32(-1);
	for (; i + 4 <= nbr_spl; i += 4)
	{
		const __m128 a = _mm_loadu_ps(x + i);
		const __m128 b = _mm_loadu_ps(x + i + 1);
		const __m128 sa = _mm_add_ps(a, offset);
		const __m128 sb = _mm_add_ps(b, offset);
		// Both inside the range and truncated to the same piece.
		const __m128i ja = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(sa, one), last));
		const __m128i jb = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(sb, one), last));
		const __m128 inside = _mm_and_ps(
			_mm_and_ps(_mm_cmpge_ps(sa, one), _mm_cmplt_ps(sa, top)),
			_mm_and_ps(_mm_cmpge_ps(sb, one), _mm_cmplt_ps(sb, top))
		);
		const __m128 same = _mm_and_ps(inside, _mm_castsi128_ps(_mm_cmpeq_epi32(ja, jb)));
		alignas(16) int32_t j[4];
		_mm_store_si128(reinterpret_cast<__m128i*>(j), _mm_add_epi32(ja, minus_one));
		__m128 c0 = _mm_loadu_ps(_coef[j[0]]);
		__m128 c1 = _mm_loadu_ps(_coef[j[1]]);
		__m128 c2 = _mm_loadu_ps(_coef[j[2]]);
		__m128 c3 = _mm_loadu_ps(_coef[j[3]]);
		_MM_TRANSPOSE4_PS(c0, c1, c2, c3);
		const __m128 sum = _mm_add_ps(a, b);
		const __m128 sq = _mm_add_ps(_mm_mul_ps(a, a), _mm_mul_ps(b, b));
		__m128 y = _mm_mul_ps(_mm_mul_ps(c3, quarter), _mm_mul_ps(sum, sq));
		y = _mm_add_ps(y, _mm_mul_ps(_mm_mul_ps(c2, third), _mm_add_ps(sq, _mm_mul_ps(a, b))));
		y = _mm_add_ps(y, _mm_mul_ps(_mm_mul_ps(c1, half), sum));
		y = _mm_add_ps(y, c0);
		_mm_storeu_ps(dst + i, y);
		const int same_mask = _mm_movemask_ps(same);
		if (same_mask != 0xF)
		{
			for (int k = 0; k < 4; ++k)
			{
				if ((same_mask & (1 << k)) == 0)
				{
					dst[i + k] = compute_mean(x[i + k], x[i + k + 1]);
				}
			}
		}
	}
#endif
	for (; i < nbr_spl; ++i)
	{
		dst[i] = compute_mean(x[i], x[i + 1]);
	}
}

template <int LO, int HI, class F>
void InterpFncFiniteAsym<LO, HI, F>::compute_mean_block_steps_cross(
	InterpFncFiniteAsymAvx2::MeanStepsCross const& c, const float src[], int nbr, long nbr_spl, float x_end[]
)
{
	static_assert(MEAN_COLS_FLAG, "the cross pass keeps the pieces in registers");
	InterpFncFiniteAsymAvx2::compute_mean_block_steps_cross(c, src, nbr, nbr_spl, x_end, _mean_cols, LO, NBR_SEG, &compute_mean);
}

template <int LO, int HI, class F>
bool InterpFncFiniteAsym<LO, HI, F>::compute_mean_block_steps(
	float dst[], float x[], const float src[], long nbr_spl, InterpFncFiniteAsymAvx2::MeanSteps const& st
)
{
	if constexpr (MEAN_COLS_FLAG)
	{
		if (KernelIsa::is_avx2() && nbr_spl > 0 && (nbr_spl & 7) == 0)
		{
			InterpFncFiniteAsymAvx2::compute_mean_block_steps(
				dst, x, src, nbr_spl, st, _mean_cols, LO, NBR_SEG, &compute_mean
			);
			return true;
		}
	}
	return false;
}

// Four values per pass: the segment index is taken from the input clamped
// into range, and lanes outside the range get the end values afterwards.
// The polynomial is evaluated with the same operations as compute().
template <int LO, int HI, class F>
template <bool AFFINE>
void InterpFncFiniteAsym<LO, HI, F>::compute_block_tpl(float dst[], const float src[], long nbr_spl, InterpFncFiniteAsymAvx2::Affine const& aff)
{
	long i = 0;
	if (KernelIsa::is_avx2())
	{
		i = InterpFncFiniteAsymAvx2::compute_block(
			dst, src, nbr_spl, _coef, LO, NBR_SEG, _val_minus_inf, _val_plus_inf, AFFINE ? &aff : nullptr
		);
	}
#if defined(__SSE2__)
	const __m128 offset = _mm_set1_ps(float(1 - LO));
	const __m128 one = _mm_set1_ps(1);
	const __m128 top = _mm_set1_ps(float(NBR_SEG + 1));
	const __m128 last = _mm_set1_ps(float(NBR_SEG));
	const __m128 val_lo = _mm_set1_ps(_val_minus_inf);
	const __m128 val_hi = _mm_set1_ps(_val_plus_inf);
	const __m128i minus_one = _mm_set1_epi32(-1);
	const __m128 in_add = _mm_set1_ps(aff._in_add);
	const __m128 in_mul = _mm_set1_ps(aff._in_mul);
	const __m128 out_add = _mm_set1_ps(aff._out_add);
	const __m128 out_mul = _mm_set1_ps(aff._out_mul);
	for (; i + 4 <= nbr_spl; i += 4)
	{
		__m128 x = _mm_loadu_ps(src + i);
		if constexpr (AFFINE)
		{
			x = _mm_mul_ps(_mm_add_ps(x, in_add), in_mul);
		}
		const __m128 shifted = _mm_add_ps(x, offset);
		const __m128 below = _mm_cmpnge_ps(shifted, one);   // NaN included
		const __m128 above = _mm_cmpge_ps(shifted, top);
		// _mm_max_ps gives its second operand for a NaN.
		const __m128 clamped = _mm_min_ps(_mm_max_ps(shifted, one), last);
		alignas(16) int32_t j[4];
		_mm_store_si128(reinterpret_cast<__m128i*>(j), _mm_add_epi32(_mm_cvttps_epi32(clamped), minus_one));
		__m128 c0 = _mm_loadu_ps(_coef[j[0]]);
		__m128 c1 = _mm_loadu_ps(_coef[j[1]]);
		__m128 c2 = _mm_loadu_ps(_coef[j[2]]);
		__m128 c3 = _mm_loadu_ps(_coef[j[3]]);
		_MM_TRANSPOSE4_PS(c0, c1, c2, c3);
		__m128 y = _mm_add_ps(_mm_mul_ps(c3, x), c2);
		y = _mm_add_ps(_mm_mul_ps(y, x), c1);
		y = _mm_add_ps(_mm_mul_ps(y, x), c0);
		const __m128 out_mask = _mm_or_ps(below, above);
		y = _mm_or_ps(
			_mm_andnot_ps(out_mask, y),
			_mm_or_ps(_mm_and_ps(below, val_lo), _mm_and_ps(above, val_hi))
		);
		if constexpr (AFFINE)
		{
			y = _mm_mul_ps(_mm_add_ps(y, out_add), out_mul);
		}
		_mm_storeu_ps(dst + i, y);
	}
#endif
	for (; i < nbr_spl; ++i)
	{
		if constexpr (AFFINE)
		{
			dst[i] = (compute((src[i] + aff._in_add) * aff._in_mul) + aff._out_add) * aff._out_mul;
		}
		else
		{
			dst[i] = compute(src[i]);
		}
	}
}

}  // namespace dsp
