#include "dsp/DcBiquad2ch.h"

#include "dsp/Biquad.h"
#include "dsp/OnePole.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dsp
{

// Both channels side by side in the two low lanes of each step, each
// operation that of the separate kernels, in their order; the upper lanes
// stay zero.
void DcBiquad2ch::process_block(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
#if defined(__SSE2__)
	const int* const src0 = rows._src0;
	const int* const src1 = rows._src1;
	float* const dst0 = rows._dst0;
	float* const dst1 = rows._dst1;
	const float* const add = rows._add;
	const __m128 scale = _mm_setr_ps(rows._scale0, rows._scale1, 0, 0);
	const __m128 d_b0 = _mm_setr_ps(dc0._b[0], dc1._b[0], 0, 0);
	const __m128 d_b1 = _mm_setr_ps(dc0._b[1], dc1._b[1], 0, 0);
	const __m128 d_a1 = _mm_setr_ps(dc0._a[1], dc1._a[1], 0, 0);
	__m128 d_x1 = _mm_setr_ps(dc0._mem_x, dc1._mem_x, 0, 0);
	__m128 d_y1 = _mm_setr_ps(dc0._mem_y, dc1._mem_y, 0, 0);
	const bool mix_flag = (rows._mix != nullptr);
	const StereoLevel lvl = mix_flag ? *rows._mix : StereoLevel {};
	const __m128 m_l = _mm_setr_ps(lvl._l2l, lvl._l2r, 0, 0);
	const __m128 m_r = _mm_setr_ps(lvl._r2l, lvl._r2r, 0, 0);
	const __m128 add_gain = _mm_set_ss(rows._add_gain);
	const __m128 b0 = _mm_setr_ps(f0._b[0], f1._b[0], 0, 0);
	const __m128 b1 = _mm_setr_ps(f0._b[1], f1._b[1], 0, 0);
	const __m128 b2 = _mm_setr_ps(f0._b[2], f1._b[2], 0, 0);
	const __m128 a1 = _mm_setr_ps(f0._a[1], f1._a[1], 0, 0);
	const __m128 a2 = _mm_setr_ps(f0._a[2], f1._a[2], 0, 0);
	float h0[4];
	float h1[4];
	f0.get_hist(h0[0], h0[1], h0[2], h0[3]);
	f1.get_hist(h1[0], h1[1], h1[2], h1[3]);
	__m128 x1 = _mm_setr_ps(h0[0], h1[0], 0, 0);
	__m128 x2 = _mm_setr_ps(h0[1], h1[1], 0, 0);
	__m128 y1 = _mm_setr_ps(h0[2], h1[2], 0, 0);
	__m128 y2 = _mm_setr_ps(h0[3], h1[3], 0, 0);
	for (long i = 0; i < nbr_spl; ++i)
	{
		const __m128i xi = _mm_unpacklo_epi32(_mm_cvtsi32_si128(src0[i]), _mm_cvtsi32_si128(src1[i]));
		const __m128 d_x = _mm_mul_ps(_mm_cvtepi32_ps(xi), scale);
		d_y1 = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(d_b0, d_x), _mm_mul_ps(d_b1, d_x1)), _mm_mul_ps(d_a1, d_y1));
		d_x1 = d_x;
		__m128 x = d_y1;
		if (mix_flag)
		{
			const __m128 l = _mm_shuffle_ps(x, x, _MM_SHUFFLE(0, 0, 0, 0));
			const __m128 r = _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 1, 1, 1));
			x = _mm_add_ps(_mm_mul_ps(l, m_l), _mm_mul_ps(r, m_r));
		}
		if (add != nullptr)
		{
			x = _mm_add_ss(x, _mm_mul_ss(_mm_load_ss(add + i), add_gain));
		}
		const __m128 ff = _mm_add_ps(_mm_mul_ps(b0, x), _mm_add_ps(_mm_mul_ps(b1, x1), _mm_mul_ps(b2, x2)));
		const __m128 y = _mm_sub_ps(ff, _mm_add_ps(_mm_mul_ps(a1, y1), _mm_mul_ps(a2, y2)));
		_mm_store_ss(dst0 + i, y);
		_mm_store_ss(dst1 + i, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
		x2 = x1;
		x1 = x;
		y2 = y1;
		y1 = y;
	}
	alignas(16) float v[6][4];
	_mm_store_ps(v[0], x1);
	_mm_store_ps(v[1], x2);
	_mm_store_ps(v[2], y1);
	_mm_store_ps(v[3], y2);
	_mm_store_ps(v[4], d_x1);
	_mm_store_ps(v[5], d_y1);
	f0.set_hist(v[0][0], v[1][0], v[2][0], v[3][0]);
	f1.set_hist(v[0][1], v[1][1], v[2][1], v[3][1]);
	dc0._mem_x = v[4][0];
	dc1._mem_x = v[4][1];
	dc0._mem_y = v[5][0];
	dc1._mem_y = v[5][1];
#else
	OnePole::process_block_2ch_int(dc0, rows._dst0, rows._src0, rows._scale0, dc1, rows._dst1, rows._src1, rows._scale1, nbr_spl);
	if (rows._mix != nullptr)
	{
		StereoLevel const& lvl = *rows._mix;
		for (long i = 0; i < nbr_spl; ++i)
		{
			const float l = rows._dst0[i];
			const float r = rows._dst1[i];
			rows._dst0[i] = l * lvl._l2l + r * lvl._r2l;
			rows._dst1[i] = l * lvl._l2r + r * lvl._r2r;
		}
	}
	if (rows._add != nullptr)
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			rows._dst0[i] = rows._dst0[i] + rows._add[i] * rows._add_gain;
		}
	}
	Biquad::process_block_2ch(f0, rows._dst0, f1, rows._dst1, nbr_spl);
#endif
}

}  // namespace dsp
