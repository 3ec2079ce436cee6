#include "dsp/FFTRealSse.h"

#if !defined(__SSE__)
#error "The vector transform passes need SSE."
#endif

#include <xmmintrin.h>

namespace dsp
{

namespace
{

inline __m128 ld(float const* p)
{
	return _mm_loadu_ps(p);
}

inline void st(float* p, __m128 v)
{
	_mm_storeu_ps(p, v);
}

// Loads and stores of four elements in decreasing index order, ending at p.
inline __m128 ld_rev(float const* p)
{
	const __m128 v = _mm_loadu_ps(p - 3);
	return _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3));
}

inline void st_rev(float* p, __m128 v)
{
	_mm_storeu_ps(p - 3, _mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3)));
}

// Groups of four twiddle indices j0 ... j0 + 3 covering 1 ... quart - 1; the
// last group overlaps the one before it, which only computes a few elements
// twice (sources and destinations are distinct arrays).
template <class F>
inline void for_quads(long quart, F fnc)
{
	for (long j0 = 1; j0 < quart - 4; j0 += 4)
	{
		fnc(j0);
	}
	fnc(quart - 4);
}

}  // namespace

void FFTRealSse::first_fwd(float* dst, float const* x, long const* br_lut, long len)
{
	// The four inputs of the group whose bit-reversed first index is v lie a
	// quarter apart, so four groups read four contiguous runs and write one
	// transposed square.
	const long q1 = len >> 2;
	const long h = len >> 1;
	const long q3 = h + q1;
	for (long v = 0; v < q1; v += 4)
	{
		const __m128 a = ld(x + v);
		const __m128 b = ld(x + h + v);
		const __m128 c = ld(x + q1 + v);
		const __m128 d = ld(x + q3 + v);
		const __m128 ab = _mm_add_ps(a, b);
		__m128 r0 = _mm_add_ps(_mm_add_ps(ab, c), d);
		__m128 r1 = _mm_sub_ps(a, b);
		__m128 r2 = _mm_sub_ps(_mm_sub_ps(ab, c), d);
		__m128 r3 = _mm_sub_ps(c, d);
		_MM_TRANSPOSE4_PS(r0, r1, r2, r3);
		st(dst + br_lut[v], r0);
		st(dst + br_lut[v + 1], r1);
		st(dst + br_lut[v + 2], r2);
		st(dst + br_lut[v + 3], r3);
	}
}

void FFTRealSse::first16_fwd(float* dst, float const* x, long const* br_lut, float const* lut, long len)
{
	// Lane l works on the 16-point group whose bit-reversed first index is
	// w + l. Its four 4-point groups read runs that start at w, w + len/8,
	// w + len/16 and w + 3 len/16; its spectrum is stored at br_lut[w + l].
	const long q1 = len >> 2;
	const long h = len >> 1;
	const long q3 = h + q1;
	const long off[4] = { 0, len >> 3, len >> 4, (len >> 3) + (len >> 4) };
	const __m128 k = _mm_set1_ps(0.70710678118654752440f);
	__m128 c[4];
	__m128 sn[4];
	for (int j = 1; j < 4; ++j)
	{
		c[j] = _mm_set1_ps(lut[j]);
		sn[j] = _mm_set1_ps(lut[4 - j]);
	}
	for (long w = 0; w < (len >> 4); w += 4)
	{
		// Passes 1 and 2: r[t][0..3], the spectrum of 4-point group t.
		__m128 r[4][4];
		for (int t = 0; t < 4; ++t)
		{
			float const* p = x + w + off[t];
			const __m128 a = ld(p);
			const __m128 b = ld(p + h);
			const __m128 cc = ld(p + q1);
			const __m128 d = ld(p + q3);
			const __m128 ab = _mm_add_ps(a, b);
			r[t][0] = _mm_add_ps(_mm_add_ps(ab, cc), d);
			r[t][1] = _mm_sub_ps(a, b);
			r[t][2] = _mm_sub_ps(_mm_sub_ps(ab, cc), d);
			r[t][3] = _mm_sub_ps(cc, d);
		}
		// Pass 3: two 8-point spectra y[0..7] and y[8..15].
		__m128 y[16];
		for (int u = 0; u < 2; ++u)
		{
			__m128 const* e = r[u * 2];
			__m128 const* o = r[u * 2 + 1];
			__m128* v = y + u * 8;
			v[0] = _mm_add_ps(e[0], o[0]);
			v[4] = _mm_sub_ps(e[0], o[0]);
			v[2] = e[2];
			v[6] = o[2];
			const __m128 tr = _mm_sub_ps(_mm_mul_ps(k, o[1]), _mm_mul_ps(k, o[3]));
			const __m128 ti = _mm_add_ps(_mm_mul_ps(k, o[1]), _mm_mul_ps(k, o[3]));
			v[1] = _mm_add_ps(e[1], tr);
			v[5] = _mm_add_ps(e[3], ti);
			v[3] = _mm_sub_ps(e[1], tr);
			v[7] = _mm_sub_ps(ti, e[3]);
		}
		// Pass 4: the 16-point spectrum z.
		__m128 z[16];
		z[0] = _mm_add_ps(y[0], y[8]);
		z[8] = _mm_sub_ps(y[0], y[8]);
		z[4] = y[4];
		z[12] = y[12];
		for (int j = 1; j < 4; ++j)
		{
			const __m128 tr = _mm_sub_ps(_mm_mul_ps(c[j], y[8 + j]), _mm_mul_ps(sn[j], y[12 + j]));
			const __m128 ti = _mm_add_ps(_mm_mul_ps(sn[j], y[8 + j]), _mm_mul_ps(c[j], y[12 + j]));
			z[j] = _mm_add_ps(y[j], tr);
			z[8 + j] = _mm_add_ps(y[4 + j], ti);
			z[8 - j] = _mm_sub_ps(y[j], tr);
			z[16 - j] = _mm_sub_ps(ti, y[4 + j]);
		}
		for (int q = 0; q < 16; q += 4)
		{
			_MM_TRANSPOSE4_PS(z[q], z[q + 1], z[q + 2], z[q + 3]);
			for (int l = 0; l < 4; ++l)
			{
				st(dst + br_lut[w + l] + q, z[q + l]);
			}
		}
	}
}

void FFTRealSse::combine_fwd(float* dst, float const* src, float const* lut, long len, int level)
{
	const long half = 1L << level;
	const long quart = half >> 1;
	const long grp = half << 1;
	for (long g = 0; g < len; g += grp)
	{
		float const* s = src + g;
		float* d = dst + g;
		d[0] = s[0] + s[half];
		d[half] = s[0] - s[half];
		d[quart] = s[quart];
		d[half + quart] = s[half + quart];
		for_quads(quart, [=](long j0)
		{
			const __m128 c = ld(lut + j0);
			const __m128 sn = ld_rev(lut + quart - j0);
			const __m128 er = ld(s + j0);
			const __m128 ei = ld(s + quart + j0);
			const __m128 orr = ld(s + half + j0);
			const __m128 oi = ld(s + half + quart + j0);
			const __m128 tr = _mm_sub_ps(_mm_mul_ps(c, orr), _mm_mul_ps(sn, oi));
			const __m128 ti = _mm_add_ps(_mm_mul_ps(sn, orr), _mm_mul_ps(c, oi));
			st(d + j0, _mm_add_ps(er, tr));
			st(d + half + j0, _mm_add_ps(ei, ti));
			st_rev(d + half - j0, _mm_sub_ps(er, tr));
			st_rev(d + grp - j0, _mm_sub_ps(ti, ei));
		});
	}
}

void FFTRealSse::combine_inv(float* dst, float const* src, float const* lut, long beg, long end, int level, bool odd_flag)
{
	const long half = 1L << level;
	const long quart = half >> 1;
	const long grp = half << 1;
	for (long g = beg; g < end; g += grp)
	{
		float const* s = src + g;
		float* d = dst + g;
		if (! odd_flag)
		{
			d[0] = s[0] + s[half];
			d[quart] = 2 * s[quart];
		}
		d[half] = s[0] - s[half];
		d[half + quart] = 2 * s[half + quart];
		for_quads(quart, [=](long j0)
		{
			const __m128 c = ld(lut + j0);
			const __m128 sn = ld_rev(lut + quart - j0);
			const __m128 yr = ld(s + j0);
			const __m128 yi = ld(s + half + j0);
			const __m128 zr = ld_rev(s + half - j0);
			const __m128 zi = ld_rev(s + grp - j0);
			if (! odd_flag)
			{
				st(d + j0, _mm_add_ps(yr, zr));
				st(d + quart + j0, _mm_sub_ps(yi, zi));
			}
			const __m128 tr = _mm_sub_ps(yr, zr);
			const __m128 ti = _mm_add_ps(yi, zi);
			st(d + half + j0, _mm_add_ps(_mm_mul_ps(tr, c), _mm_mul_ps(ti, sn)));
			st(d + half + quart + j0, _mm_sub_ps(_mm_mul_ps(ti, c), _mm_mul_ps(tr, sn)));
		});
	}
}

void FFTRealSse::last16_inv_upper_odd(float* x, float const* src, long const* br_lut, float const* lut, long len)
{
	// Lane l works on the 16-point group whose bit-reversed first index is the
	// odd w + 2l + 1 (the groups of the odd samples), read at br_lut[w + 2l + 1].
	// Each of its 4-point groups yields two samples of the upper half, at odd
	// indices; the even indices between them receive zeros.
	const long h = len >> 1;
	const long q3 = h + (len >> 2);
	const long off[4] = { 0, len >> 3, len >> 4, (len >> 3) + (len >> 4) };
	const __m128 two = _mm_set1_ps(2.0f);
	const __m128 zero = _mm_setzero_ps();
	const __m128 k = _mm_set1_ps(0.70710678118654752440f);
	__m128 c[4];
	__m128 sn[4];
	for (int j = 1; j < 4; ++j)
	{
		c[j] = _mm_set1_ps(lut[j]);
		sn[j] = _mm_set1_ps(lut[4 - j]);
	}
	for (long w = 0; w < (len >> 4); w += 8)
	{
		__m128 s[16];
		for (int q = 0; q < 16; q += 4)
		{
			for (int l = 0; l < 4; ++l)
			{
				s[q + l] = ld(src + br_lut[w + 2 * l + 1] + q);
			}
			_MM_TRANSPOSE4_PS(s[q], s[q + 1], s[q + 2], s[q + 3]);
		}
		// Pass of level 3: the two 8-point spectra d[0..7] and d[8..15].
		__m128 d[16];
		d[0] = _mm_add_ps(s[0], s[8]);
		d[4] = _mm_mul_ps(two, s[4]);
		d[8] = _mm_sub_ps(s[0], s[8]);
		d[12] = _mm_mul_ps(two, s[12]);
		for (int j = 1; j < 4; ++j)
		{
			const __m128 yr = s[j];
			const __m128 yi = s[8 + j];
			const __m128 zr = s[8 - j];
			const __m128 zi = s[16 - j];
			d[j] = _mm_add_ps(yr, zr);
			d[4 + j] = _mm_sub_ps(yi, zi);
			const __m128 tr = _mm_sub_ps(yr, zr);
			const __m128 ti = _mm_add_ps(yi, zi);
			d[8 + j] = _mm_add_ps(_mm_mul_ps(tr, c[j]), _mm_mul_ps(ti, sn[j]));
			d[12 + j] = _mm_sub_ps(_mm_mul_ps(ti, c[j]), _mm_mul_ps(tr, sn[j]));
		}
		// Pass of level 2: four 4-point spectra u[4t .. 4t + 3].
		__m128 u[16];
		for (int b = 0; b < 16; b += 8)
		{
			__m128 const* e = d + b;
			__m128* v = u + b;
			v[0] = _mm_add_ps(e[0], e[4]);
			v[2] = _mm_mul_ps(two, e[2]);
			v[4] = _mm_sub_ps(e[0], e[4]);
			v[6] = _mm_mul_ps(two, e[6]);
			v[1] = _mm_add_ps(e[1], e[3]);
			v[3] = _mm_sub_ps(e[5], e[7]);
			const __m128 tr = _mm_sub_ps(e[1], e[3]);
			const __m128 ti = _mm_add_ps(e[5], e[7]);
			v[5] = _mm_add_ps(_mm_mul_ps(tr, k), _mm_mul_ps(ti, k));
			v[7] = _mm_sub_ps(_mm_mul_ps(ti, k), _mm_mul_ps(tr, k));
		}
		// Last step: the samples of the upper half.
		for (int t = 0; t < 4; ++t)
		{
			__m128 const* f = u + t * 4;
			const __m128 r1 = _mm_sub_ps(_mm_add_ps(f[0], f[2]), _mm_mul_ps(two, f[1]));
			const __m128 r3 = _mm_sub_ps(_mm_sub_ps(f[0], f[2]), _mm_mul_ps(two, f[3]));
			float* p1 = x + w + off[t] + h;
			float* p3 = x + w + off[t] + q3;
			st(p1, _mm_unpacklo_ps(zero, r1));
			st(p1 + 4, _mm_unpackhi_ps(zero, r1));
			st(p3, _mm_unpacklo_ps(zero, r3));
			st(p3 + 4, _mm_unpackhi_ps(zero, r3));
		}
	}
}

}  // namespace dsp
