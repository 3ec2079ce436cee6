#pragma once

#include "dsp/InterpFncFiniteAsymAvx2.h"
#include "dsp/KernelIsa.h"
#include "dsp/hermite_segment.h"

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

	// Entry i: the cubic for x in LO + i .. LO + i + 1, in the function's coordinate.
	static float _coef[NBR_SEG][4];
	static float _val_minus_inf;
	static float _val_plus_inf;
	static bool _coef_init_flag;

private:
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
	_coef_init_flag = true;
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
