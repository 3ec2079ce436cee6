#pragma once

// Included only by the biquad kernels that run two filters side by side.
#include "dsp/Biquad.h"

#if defined(__SSE2__)
#include <xmmintrin.h>

namespace dsp
{

// Two biquads in the two low lanes of a vector, f0 in lane 0 and f1 in
// lane 1, each frame y = (b0 x + (b1 x1 + b2 x2)) - (a1 y1 + a2 y2) as
// Biquad::process_block does it, so the bits are the same. Inline in every
// step: its users keep it in registers, in their SSE2 and AVX2 copies alike.
class Biquad2chStep
{
public:
	__attribute__((always_inline)) Biquad2chStep(Biquad const& f0, Biquad const& f1)
	: _b0(_mm_setr_ps(f0._b[0], f1._b[0], f0._b[0], f1._b[0]))
	, _b1(_mm_setr_ps(f0._b[1], f1._b[1], f0._b[1], f1._b[1]))
	, _b2(_mm_setr_ps(f0._b[2], f1._b[2], f0._b[2], f1._b[2]))
	// Zero above the two lanes: the upper lanes never feed back.
	, _a1(_mm_setr_ps(f0._a[1], f1._a[1], 0, 0))
	, _a2(_mm_setr_ps(f0._a[2], f1._a[2], 0, 0))
	{
		float h0[4];
		float h1[4];
		f0.get_hist(h0[0], h0[1], h0[2], h0[3]);
		f1.get_hist(h1[0], h1[1], h1[2], h1[3]);
		_x1 = _mm_setr_ps(h0[0], h1[0], 0, 0);
		_x2 = _mm_setr_ps(h0[1], h1[1], 0, 0);
		_y1 = _mm_setr_ps(h0[2], h1[2], 0, 0);
		_y2 = _mm_setr_ps(h0[3], h1[3], 0, 0);
	}

	// The input history for run_4: the older frame in lanes 0, 1, the newer
	// in 2, 3. end_4 takes it back.
	__attribute__((always_inline)) __m128 begin_4() const { return _mm_movelh_ps(_x2, _x1); }
	__attribute__((always_inline)) void end_4(__m128 prev)
	{
		_x2 = prev;
		_x1 = _mm_movehl_ps(prev, prev);
	}

	// Four frames, two a vector (x01: frames 0, 1; x23: frames 2, 3), out to
	// four floats of each row.
	__attribute__((always_inline)) void run_4(__m128& prev, __m128 x01, __m128 x23, float dst0[], float dst1[])
	{
		__m128 y0;
		__m128 y1;
		run_4(prev, x01, x23, y0, y1);
		_mm_storeu_ps(dst0, y0);
		_mm_storeu_ps(dst1, y1);
	}

	// The same, the four frames of f0 in y0 and those of f1 in y1.
	__attribute__((always_inline)) void run_4(__m128& prev, __m128 x01, __m128 x23, __m128& y0, __m128& y1)
	{
		__m128 ff01;
		__m128 ff23;
		ff_4(prev, x01, x23, ff01, ff23);
		run_fb_4(ff01, ff23, y0, y1);
	}

	// The feed-forward half of run_4: the four frames' sums, two frames a
	// vector; prev moves on as in run_4.
	__attribute__((always_inline)) void ff_4(__m128& prev, __m128 x01, __m128 x23, __m128& ff01, __m128& ff23) const
	{
		const __m128 xm1_01 = _mm_shuffle_ps(prev, x01, _MM_SHUFFLE(1, 0, 3, 2));
		const __m128 xm1_23 = _mm_shuffle_ps(x01, x23, _MM_SHUFFLE(1, 0, 3, 2));
		ff01 = _mm_add_ps(_mm_mul_ps(_b0, x01), _mm_add_ps(_mm_mul_ps(_b1, xm1_01), _mm_mul_ps(_b2, prev)));
		ff23 = _mm_add_ps(_mm_mul_ps(_b0, x23), _mm_add_ps(_mm_mul_ps(_b1, xm1_23), _mm_mul_ps(_b2, x01)));
		prev = x23;
	}

	// The feedback half of run_4, given the four frames' feed-forward sums,
	// two frames a vector as run_4 lays out its input.
	__attribute__((always_inline)) void run_fb_4(__m128 ff01, __m128 ff23, __m128& y0, __m128& y1)
	{
		const __m128 ya = fb_step(ff01, _y1, _y2);
		const __m128 yb = fb_step(_mm_movehl_ps(ff01, ff01), ya, _y1);
		const __m128 yc = fb_step(ff23, yb, ya);
		const __m128 yd = fb_step(_mm_movehl_ps(ff23, ff23), yc, yb);
		const __m128 y01 = _mm_movelh_ps(ya, yb);
		const __m128 y23 = _mm_movelh_ps(yc, yd);
		y0 = _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(2, 0, 2, 0));
		y1 = _mm_shuffle_ps(y01, y23, _MM_SHUFFLE(3, 1, 3, 1));
		_y2 = yc;
		_y1 = yd;
	}

	// One frame in lanes 0, 1, out to one float of each row.
	__attribute__((always_inline)) void run_1(__m128 x, float* dst0, float* dst1)
	{
		const __m128 y = run_1(x);
		_mm_store_ss(dst0, y);
		_mm_store_ss(dst1, _mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1)));
	}

	// The same, returned in lanes 0, 1.
	__attribute__((always_inline)) __m128 run_1(__m128 x)
	{
		const __m128 ff = _mm_add_ps(_mm_mul_ps(_b0, x), _mm_add_ps(_mm_mul_ps(_b1, _x1), _mm_mul_ps(_b2, _x2)));
		const __m128 y = fb_step(ff, _y1, _y2);
		_x2 = _x1;
		_x1 = x;
		_y2 = _y1;
		_y1 = y;
		return y;
	}

	__attribute__((always_inline)) void save(Biquad& f0, Biquad& f1) const
	{
		alignas(16) float v[4][4];
		_mm_store_ps(v[0], _x1);
		_mm_store_ps(v[1], _x2);
		_mm_store_ps(v[2], _y1);
		_mm_store_ps(v[3], _y2);
		f0.set_hist(v[0][0], v[1][0], v[2][0], v[3][0]);
		f1.set_hist(v[0][1], v[1][1], v[2][1], v[3][1]);
	}

private:
	// Feedback of one frame; ff holds the frame's feed-forward sum in lanes 0, 1.
	__attribute__((always_inline)) __m128 fb_step(__m128 ff, __m128 yn1, __m128 yn2) const
	{
		return _mm_sub_ps(ff, _mm_add_ps(_mm_mul_ps(_a1, yn1), _mm_mul_ps(_a2, yn2)));
	}

	const __m128 _b0;
	const __m128 _b1;
	const __m128 _b2;
	const __m128 _a1;
	const __m128 _a2;
	__m128 _x1;
	__m128 _x2;
	__m128 _y1;
	__m128 _y2;
};

}  // namespace dsp

#endif
