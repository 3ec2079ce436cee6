#include "dsp/SectionChain.h"

#include "dsp/Biquad.h"
#include "dsp/BiquadDbl.h"
#include "dsp/OnePole.h"
#include "dsp/PassSse2.h"
#include "dsp/RmsDetector.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace dsp
{

#if defined(__SSE2__)
namespace
{

template <int K>
inline __attribute__((always_inline)) float chain_lane(__m128 v)
{
	return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(K, K, K, K)));
}

}  // namespace
#endif

// Four samples per pass, each stage as its own four-sample pass: the
// feed-forward sums in vectors, the feedback sample by sample. The tail runs
// the scalar steps, which have the same operations.
template <bool SCALE>
inline __attribute__((always_inline))
float SectionChain::run(float dst[], const float src[], long nbr_spl,
	OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last)
{
	const float fb0 = first._b[0];
	const float fb1 = first._b[1];
	const float fa1 = first._a[1];
	float fx1 = first._mem_x;
	float fy1 = first._mem_y;

	const float mb0 = mid._b[0];
	const float mb1 = mid._b[1];
	const float mb2 = mid._b[2];
	const float ma1 = mid._a[1];
	const float ma2 = mid._a[2];
	float mx1;
	float mx2;
	float my1;
	float my2;
	mid.get_hist(mx1, mx2, my1, my2);

	const double rb = rms._coef_b;
	const double ra = rms._coef_a;
	double rx2 = rms._mem_x2;
	double r = rms._mem_y;

	const double lb0 = last._b[0];
	const double lb1 = last._b[1];
	const double lb2 = last._b[2];
	const double la1 = last._a[1];
	const double la2 = last._a[2];
	double lx1 = last._x1;
	double lx2 = last._x2;
	double ly1 = last._y1;
	double ly2 = last._y2;

	long i = 0;
#if defined(__SSE2__)
	if (nbr_spl >= 4)
	{
		const __m128 vfb0 = _mm_set1_ps(fb0);
		const __m128 vfb1 = _mm_set1_ps(fb1);
		const __m128 vmb0 = _mm_set1_ps(mb0);
		const __m128 vmb1 = _mm_set1_ps(mb1);
		const __m128 vmb2 = _mm_set1_ps(mb2);
		const __m128 vg = _mm_set1_ps(gain);
		const __m128d vrb = _mm_set1_pd(rb);
		const __m128d vlb0 = _mm_set1_pd(lb0);
		const __m128d vlb1 = _mm_set1_pd(lb1);
		const __m128d vlb2 = _mm_set1_pd(lb2);
		// Each stage's inputs before the pass in the upper lanes.
		__m128 fprev = _mm_setr_ps(0, 0, 0, fx1);
		__m128 mprev = _mm_setr_ps(0, 0, mx2, mx1);
		__m128d rlast = _mm_set1_pd(rx2);
		__m128d lprev = _mm_setr_pd(lx2, lx1);
		// Each pass of one stage as in its own loop.
		auto run_first = [&] (long pos)
		{
			const __m128 x = _mm_loadu_ps(src + pos);
			const __m128 xm2 = _mm_shuffle_ps(fprev, x, _MM_SHUFFLE(1, 0, 3, 2));
			const __m128 xm1 = _mm_shuffle_ps(xm2, x, _MM_SHUFFLE(2, 1, 2, 1));
			const __m128 ff = _mm_add_ps(_mm_mul_ps(vfb0, x), _mm_mul_ps(vfb1, xm1));
			const float da = _mm_cvtss_f32(ff) - fa1 * fy1;
			const float db = chain_lane<1>(ff) - fa1 * da;
			const float dc = _mm_cvtss_f32(_mm_movehl_ps(ff, ff)) - fa1 * db;
			const float dd = chain_lane<3>(ff) - fa1 * dc;
			fy1 = dd;
			fprev = x;
			return _mm_setr_ps(da, db, dc, dd);
		};
		auto run_mid = [&] (__m128 d)
		{
			const __m128 dm2 = _mm_shuffle_ps(mprev, d, _MM_SHUFFLE(1, 0, 3, 2));
			const __m128 dm1 = _mm_shuffle_ps(dm2, d, _MM_SHUFFLE(2, 1, 2, 1));
			const __m128 ff = _mm_add_ps(_mm_mul_ps(vmb0, d), _mm_add_ps(_mm_mul_ps(vmb1, dm1), _mm_mul_ps(vmb2, dm2)));
			const float ya = _mm_cvtss_f32(ff) - (ma1 * my1 + ma2 * my2);
			const float yb = chain_lane<1>(ff) - (ma1 * ya + ma2 * my1);
			const float yc = _mm_cvtss_f32(_mm_movehl_ps(ff, ff)) - (ma1 * yb + ma2 * ya);
			const float yd = chain_lane<3>(ff) - (ma1 * yc + ma2 * yb);
			mprev = d;
			my2 = yc;
			my1 = yd;
			const __m128 y = _mm_setr_ps(ya, yb, yc, yd);
			return SCALE ? _mm_mul_ps(y, vg) : y;
		};
		auto run_last = [&] (__m128 z, long pos)
		{
			const __m128d za = _mm_cvtps_pd(z);
			const __m128d zb = _mm_cvtps_pd(_mm_movehl_ps(z, z));
			pass_sse2_rms(za, zb, vrb, ra, rlast, r);
			_mm_storeu_ps(dst + pos, pass_sse2_biquad(za, zb, vlb0, vlb1, vlb2, la1, la2, lprev, ly1, ly2));
		};
		// A pipeline: each pass the last stage takes the pass before the one
		// the middle stage takes, which is the one before the first's, so
		// the three recursions in flight are independent. In the full pass
		// their steps alternate sample by sample, in the order they can run.
		auto run_all = [&] (long pos, __m128& d, __m128& z)
		{
			const __m128 x = _mm_loadu_ps(src + pos);
			const __m128 xm2 = _mm_shuffle_ps(fprev, x, _MM_SHUFFLE(1, 0, 3, 2));
			const __m128 xm1 = _mm_shuffle_ps(xm2, x, _MM_SHUFFLE(2, 1, 2, 1));
			const __m128 fff = _mm_add_ps(_mm_mul_ps(vfb0, x), _mm_mul_ps(vfb1, xm1));
			const __m128 dm2 = _mm_shuffle_ps(mprev, d, _MM_SHUFFLE(1, 0, 3, 2));
			const __m128 dm1 = _mm_shuffle_ps(dm2, d, _MM_SHUFFLE(2, 1, 2, 1));
			const __m128 mff = _mm_add_ps(_mm_mul_ps(vmb0, d), _mm_add_ps(_mm_mul_ps(vmb1, dm1), _mm_mul_ps(vmb2, dm2)));
			const __m128d za = _mm_cvtps_pd(z);
			const __m128d zb = _mm_cvtps_pd(_mm_movehl_ps(z, z));
			const __m128d sqa = _mm_mul_pd(za, za);
			const __m128d sqb = _mm_mul_pd(zb, zb);
			const __m128d rffa = _mm_mul_pd(vrb, _mm_add_pd(sqa, _mm_shuffle_pd(rlast, sqa, 1)));
			const __m128d rffb = _mm_mul_pd(vrb, _mm_add_pd(sqb, _mm_shuffle_pd(sqa, sqb, 1)));
			auto lff = [&] (__m128d v, __m128d vm1, __m128d vm2)
			{
				return _mm_add_pd(_mm_mul_pd(vlb0, v), _mm_add_pd(_mm_mul_pd(vlb1, vm1), _mm_mul_pd(vlb2, vm2)));
			};
			const __m128d lffa = lff(za, _mm_shuffle_pd(lprev, za, 1), lprev);
			const __m128d lffb = lff(zb, _mm_shuffle_pd(za, zb, 1), za);
			auto hi = [] (__m128d v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); };

			const float da = _mm_cvtss_f32(fff) - fa1 * fy1;
			const float ya = _mm_cvtss_f32(mff) - (ma1 * my1 + ma2 * my2);
			r = _mm_cvtsd_f64(rffa) - ra * r;
			const double oa = _mm_cvtsd_f64(lffa) - (la1 * ly1 + la2 * ly2);
			const float db = chain_lane<1>(fff) - fa1 * da;
			const float yb = chain_lane<1>(mff) - (ma1 * ya + ma2 * my1);
			r = hi(rffa) - ra * r;
			const double ob = hi(lffa) - (la1 * oa + la2 * ly1);
			const float dc = _mm_cvtss_f32(_mm_movehl_ps(fff, fff)) - fa1 * db;
			const float yc = _mm_cvtss_f32(_mm_movehl_ps(mff, mff)) - (ma1 * yb + ma2 * ya);
			r = _mm_cvtsd_f64(rffb) - ra * r;
			const double oc = _mm_cvtsd_f64(lffb) - (la1 * ob + la2 * oa);
			const float dd = chain_lane<3>(fff) - fa1 * dc;
			const float yd = chain_lane<3>(mff) - (ma1 * yc + ma2 * yb);
			r = hi(rffb) - ra * r;
			const double od = hi(lffb) - (la1 * oc + la2 * ob);

			fy1 = dd;
			fprev = x;
			mprev = d;
			my2 = yc;
			my1 = yd;
			rlast = sqb;
			lprev = zb;
			ly2 = oc;
			ly1 = od;
			const __m128 lo = _mm_cvtpd_ps(_mm_setr_pd(oa, ob));
			const __m128 up = _mm_cvtpd_ps(_mm_setr_pd(oc, od));
			_mm_storeu_ps(dst + pos - 8, _mm_movelh_ps(lo, up));
			d = _mm_setr_ps(da, db, dc, dd);
			const __m128 y = _mm_setr_ps(ya, yb, yc, yd);
			z = SCALE ? _mm_mul_ps(y, vg) : y;
		};
		const long end = nbr_spl & ~3L;
		__m128 d = run_first(0);
		if (end >= 8)
		{
			__m128 z = run_mid(d);
			d = run_first(4);
			for (i = 8; i < end; i += 4)
			{
				run_all(i, d, z);
			}
			run_last(z, end - 8);
		}
		run_last(run_mid(d), end - 4);
		i = end;
		fx1 = chain_lane<3>(fprev);
		mx2 = _mm_cvtss_f32(_mm_movehl_ps(mprev, mprev));
		mx1 = chain_lane<3>(mprev);
		rx2 = _mm_cvtsd_f64(_mm_unpackhi_pd(rlast, rlast));
		lx2 = _mm_cvtsd_f64(lprev);
		lx1 = _mm_cvtsd_f64(_mm_unpackhi_pd(lprev, lprev));
	}
#endif
	for (; i < nbr_spl; ++i)
	{
		const float x = src[i];
		const float d = (fb0 * x + fb1 * fx1) - fa1 * fy1;
		fx1 = x;
		fy1 = d;
		float y = mb0 * d + (mb1 * mx1 + mb2 * mx2) - (ma1 * my1 + ma2 * my2);
		mx2 = mx1;
		mx1 = d;
		my2 = my1;
		my1 = y;
		if constexpr (SCALE)
		{
			y = y * gain;
		}
		const double z = y;
		const double sq = z * z;
		r = rb * (sq + rx2) - ra * r;
		rx2 = sq;
		const double o = lb0 * z + (lb1 * lx1 + lb2 * lx2) - (la1 * ly1 + la2 * ly2);
		dst[i] = float(o);
		lx2 = lx1;
		lx1 = z;
		ly2 = ly1;
		ly1 = o;
	}

	first._mem_x = fx1;
	first._mem_y = fy1;
	mid.set_hist(mx1, mx2, my1, my2);
	rms._mem_x2 = rx2;
	rms._mem_y = r;
	last._x1 = lx1;
	last._x2 = lx2;
	last._y1 = ly1;
	last._y2 = ly2;
	return float(std::sqrt(r));
}

float SectionChain::process_block(float dst[], const float src[], long nbr_spl,
	OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last)
{
	if (KernelIsa::is_avx2())
	{
		return run_avx2(dst, src, nbr_spl, first, mid, gain, rms, last);
	}
	return run_sse2(dst, src, nbr_spl, first, mid, gain, rms, last);
}

float SectionChain::run_avx2(float dst[], const float src[], long nbr_spl,
	OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last)
{
	if (gain == 1)
	{
		return run<false>(dst, src, nbr_spl, first, mid, gain, rms, last);
	}
	return run<true>(dst, src, nbr_spl, first, mid, gain, rms, last);
}

float SectionChain::run_sse2(float dst[], const float src[], long nbr_spl,
	OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last)
{
	if (gain == 1)
	{
		return run<false>(dst, src, nbr_spl, first, mid, gain, rms, last);
	}
	return run<true>(dst, src, nbr_spl, first, mid, gain, rms, last);
}

bool SectionChain::process_lanes(Lane const lane_arr[], int nbr_lanes, long nbr_spl, float rms_arr[])
{
#if defined(__x86_64__)
	if (KernelIsa::is_avx2() && nbr_lanes >= 1 && nbr_lanes <= MAX_LANES)
	{
		run_lanes_avx2(lane_arr, nbr_lanes, nbr_spl, rms_arr);
		return true;
	}
#endif
	(void) lane_arr;
	(void) nbr_lanes;
	(void) nbr_spl;
	(void) rms_arr;
	return false;
}

#if defined(__x86_64__)

// Sample by sample, each lane does the scalar steps of run(), in their order.
// Lanes past nbr_lanes run copies of the first lane's state and input, so
// their results are the first lane's bits, stored to its row again: the loop
// stores every lane without a test. Four samples of each lane are read and
// written at once, turned from rows into per-sample vectors and back.
PLX_TARGET_AVX2 void SectionChain::run_lanes_avx2(Lane const lane_arr[], int nbr_lanes, long nbr_spl, float rms_arr[])
{
	Lane const* l[MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		l[k] = &lane_arr[(k < nbr_lanes) ? k : 0];
	}
	auto f4 = [&l] (auto get) PLX_TARGET_AVX2 { return _mm_setr_ps(get(*l[0]), get(*l[1]), get(*l[2]), get(*l[3])); };
	auto d4 = [&l] (auto get) PLX_TARGET_AVX2 { return _mm256_setr_pd(get(*l[0]), get(*l[1]), get(*l[2]), get(*l[3])); };

	const __m128 fb0 = f4([] (Lane const& x) { return x._first->_b[0]; });
	const __m128 fb1 = f4([] (Lane const& x) { return x._first->_b[1]; });
	const __m128 fa1 = f4([] (Lane const& x) { return x._first->_a[1]; });
	__m128 fx1 = f4([] (Lane const& x) { return x._first->_mem_x; });
	__m128 fy1 = f4([] (Lane const& x) { return x._first->_mem_y; });

	const __m128 mb0 = f4([] (Lane const& x) { return x._mid->_b[0]; });
	const __m128 mb1 = f4([] (Lane const& x) { return x._mid->_b[1]; });
	const __m128 mb2 = f4([] (Lane const& x) { return x._mid->_b[2]; });
	const __m128 ma1 = f4([] (Lane const& x) { return x._mid->_a[1]; });
	const __m128 ma2 = f4([] (Lane const& x) { return x._mid->_a[2]; });
	float hist[4][MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		l[k]->_mid->get_hist(hist[0][k], hist[1][k], hist[2][k], hist[3][k]);
	}
	__m128 mx1 = _mm_loadu_ps(hist[0]);
	__m128 mx2 = _mm_loadu_ps(hist[1]);
	__m128 my1 = _mm_loadu_ps(hist[2]);
	__m128 my2 = _mm_loadu_ps(hist[3]);
	// Every lane scales: a gain of 1, which run<false> skips, gives a result
	// of arithmetic back as it is (with or without flushed denormals).
	const __m128 g = f4([] (Lane const& x) { return x._gain; });

	const __m256d rb = d4([] (Lane const& x) { return double(x._rms->_coef_b); });
	const __m256d ra = d4([] (Lane const& x) { return double(x._rms->_coef_a); });
	__m256d rx2 = d4([] (Lane const& x) { return x._rms->_mem_x2; });
	__m256d r = d4([] (Lane const& x) { return x._rms->_mem_y; });

	const __m256d lb0 = d4([] (Lane const& x) { return x._last->_b[0]; });
	const __m256d lb1 = d4([] (Lane const& x) { return x._last->_b[1]; });
	const __m256d lb2 = d4([] (Lane const& x) { return x._last->_b[2]; });
	const __m256d la1 = d4([] (Lane const& x) { return x._last->_a[1]; });
	const __m256d la2 = d4([] (Lane const& x) { return x._last->_a[2]; });
	__m256d lx1 = d4([] (Lane const& x) { return x._last->_x1; });
	__m256d lx2 = d4([] (Lane const& x) { return x._last->_x2; });
	__m256d ly1 = d4([] (Lane const& x) { return x._last->_y1; });
	__m256d ly2 = d4([] (Lane const& x) { return x._last->_y2; });

	auto step = [&] (__m128 x) PLX_TARGET_AVX2
	{
		const __m128 d = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(fb0, x), _mm_mul_ps(fb1, fx1)), _mm_mul_ps(fa1, fy1));
		fx1 = x;
		fy1 = d;
		__m128 y = _mm_sub_ps(
			_mm_add_ps(_mm_mul_ps(mb0, d), _mm_add_ps(_mm_mul_ps(mb1, mx1), _mm_mul_ps(mb2, mx2))),
			_mm_add_ps(_mm_mul_ps(ma1, my1), _mm_mul_ps(ma2, my2)));
		mx2 = mx1;
		mx1 = d;
		my2 = my1;
		my1 = y;
		y = _mm_mul_ps(y, g);
		const __m256d z = _mm256_cvtps_pd(y);
		const __m256d sq = _mm256_mul_pd(z, z);
		r = _mm256_sub_pd(_mm256_mul_pd(rb, _mm256_add_pd(sq, rx2)), _mm256_mul_pd(ra, r));
		rx2 = sq;
		const __m256d o = _mm256_sub_pd(
			_mm256_add_pd(_mm256_mul_pd(lb0, z), _mm256_add_pd(_mm256_mul_pd(lb1, lx1), _mm256_mul_pd(lb2, lx2))),
			_mm256_add_pd(_mm256_mul_pd(la1, ly1), _mm256_mul_pd(la2, ly2)));
		lx2 = lx1;
		lx1 = z;
		ly2 = ly1;
		ly1 = o;
		return _mm256_cvtpd_ps(o);
	};

	// In locals: the stores may alias the lanes, which would be read again
	// after each.
	const float* const src0 = l[0]->_src;
	const float* const src1 = l[1]->_src;
	const float* const src2 = l[2]->_src;
	const float* const src3 = l[3]->_src;
	float* const dst0 = l[0]->_dst;
	float* const dst1 = l[1]->_dst;
	float* const dst2 = l[2]->_dst;
	float* const dst3 = l[3]->_dst;
	long i = 0;
	for (; i + 4 <= nbr_spl; i += 4)
	{
		__m128 v0 = _mm_loadu_ps(src0 + i);
		__m128 v1 = _mm_loadu_ps(src1 + i);
		__m128 v2 = _mm_loadu_ps(src2 + i);
		__m128 v3 = _mm_loadu_ps(src3 + i);
		_MM_TRANSPOSE4_PS(v0, v1, v2, v3);
		__m128 o0 = step(v0);
		__m128 o1 = step(v1);
		__m128 o2 = step(v2);
		__m128 o3 = step(v3);
		_MM_TRANSPOSE4_PS(o0, o1, o2, o3);
		_mm_storeu_ps(dst0 + i, o0);
		_mm_storeu_ps(dst1 + i, o1);
		_mm_storeu_ps(dst2 + i, o2);
		_mm_storeu_ps(dst3 + i, o3);
	}
	for (; i < nbr_spl; ++i)
	{
		const __m128 x = _mm_setr_ps(src0[i], src1[i], src2[i], src3[i]);
		alignas(16) float o[MAX_LANES];
		_mm_store_ps(o, step(x));
		dst0[i] = o[0];
		dst1[i] = o[1];
		dst2[i] = o[2];
		dst3[i] = o[3];
	}

	alignas(16) float f_st[6][MAX_LANES];
	_mm_store_ps(f_st[0], fx1);
	_mm_store_ps(f_st[1], fy1);
	_mm_store_ps(f_st[2], mx1);
	_mm_store_ps(f_st[3], mx2);
	_mm_store_ps(f_st[4], my1);
	_mm_store_ps(f_st[5], my2);
	alignas(32) double d_st[6][MAX_LANES];
	_mm256_store_pd(d_st[0], rx2);
	_mm256_store_pd(d_st[1], r);
	_mm256_store_pd(d_st[2], lx1);
	_mm256_store_pd(d_st[3], lx2);
	_mm256_store_pd(d_st[4], ly1);
	_mm256_store_pd(d_st[5], ly2);
	// Kept a loop: every block finds this code cold.
#pragma GCC unroll 1
	for (int k = 0; k < nbr_lanes; ++k)
	{
		Lane const& x = lane_arr[k];
		x._first->_mem_x = f_st[0][k];
		x._first->_mem_y = f_st[1][k];
		x._mid->set_hist(f_st[2][k], f_st[3][k], f_st[4][k], f_st[5][k]);
		x._rms->_mem_x2 = d_st[0][k];
		x._rms->_mem_y = d_st[1][k];
		x._last->_x1 = d_st[2][k];
		x._last->_x2 = d_st[3][k];
		x._last->_y1 = d_st[4][k];
		x._last->_y2 = d_st[5][k];
		rms_arr[k] = float(std::sqrt(d_st[1][k]));
	}
}

#endif

}  // namespace dsp
