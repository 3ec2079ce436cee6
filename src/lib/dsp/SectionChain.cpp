#include "dsp/SectionChain.h"

#include "dsp/Biquad.h"
#include "dsp/BiquadDbl.h"
#include "dsp/OnePole.h"
#include "dsp/PassSse2.h"
#include "dsp/RmsDetector.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <type_traits>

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
	OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last, float lvl_dst[])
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
			_mm_storeu_ps(lvl_dst + pos, z);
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
			_mm_storeu_ps(lvl_dst + pos - 8, z);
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
		lvl_dst[i] = y;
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
	OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last, float lvl_dst[])
{
	if (KernelIsa::is_avx2())
	{
		return run_avx2(dst, src, nbr_spl, first, mid, gain, rms, last, lvl_dst);
	}
	return run_sse2(dst, src, nbr_spl, first, mid, gain, rms, last, lvl_dst);
}

float SectionChain::run_avx2(float dst[], const float src[], long nbr_spl,
	OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last, float lvl_dst[])
{
	if (gain == 1)
	{
		return run<false>(dst, src, nbr_spl, first, mid, gain, rms, last, lvl_dst);
	}
	return run<true>(dst, src, nbr_spl, first, mid, gain, rms, last, lvl_dst);
}

float SectionChain::run_sse2(float dst[], const float src[], long nbr_spl,
	OnePole& first, Biquad& mid, float gain, RmsDetector& rms, BiquadDbl& last, float lvl_dst[])
{
	if (gain == 1)
	{
		return run<false>(dst, src, nbr_spl, first, mid, gain, rms, last, lvl_dst);
	}
	return run<true>(dst, src, nbr_spl, first, mid, gain, rms, last, lvl_dst);
}

// Bit for bit: (-b) x is -(b x), and (-2 b) x is -(b x + b x) for any
// float x and a b whose double neither overflows nor is a NaN: the product
// of a float with it never rounds to a subnormal.
bool SectionChain::is_symmetric(OnePole const& first, BiquadDbl const& last)
{
	constexpr uint64_t EXP_MASK = 0x7FF0000000000000ull;
	constexpr uint64_t EXP_HUGE = 0x7FE0000000000000ull;
	const uint64_t b0 = std::bit_cast<uint64_t>(last._b[0]);
	return std::bit_cast<uint32_t>(first._b[1]) == (std::bit_cast<uint32_t>(first._b[0]) ^ 0x80000000u)
		&& (b0 & EXP_MASK) < EXP_HUGE
		&& std::bit_cast<uint64_t>(last._b[1]) == std::bit_cast<uint64_t>(-2.0 * last._b[0])
		&& std::bit_cast<uint64_t>(last._b[2]) == b0;
}

bool SectionChain::process_lanes(Lane const lane_arr[], int nbr_lanes, long nbr_spl, float rms_arr[], float lvl_arr[])
{
#if defined(__x86_64__)
	if (KernelIsa::is_avx2() && nbr_lanes >= 1 && nbr_lanes <= MAX_LANES)
	{
		run_lanes_avx2(lane_arr, nbr_lanes, nbr_spl, rms_arr, lvl_arr);
		return true;
	}
#endif
	(void) lane_arr;
	(void) nbr_lanes;
	(void) nbr_spl;
	(void) rms_arr;
	(void) lvl_arr;
	return false;
}

#if defined(__x86_64__)

// Sample by sample, each lane does the scalar steps of run(), in their order.
// Lanes past nbr_lanes run copies of the first lane's state and input, so
// their results are the first lane's bits, stored to its row again: the loop
// stores every lane without a test. Four samples of each lane are read and
// written at once, turned from rows into per-sample vectors and back.
template <bool SYM>
PLX_TARGET_AVX2 void SectionChain::run_lanes_t_avx2(Lane const* const l[], int nbr_lanes, long nbr_spl, float rms_arr[], float lvl_arr[])
{
	// Each section's fields in a few vector loads, turned into one vector
	// per field across the lanes.
	struct F4 { __m128 _v[4]; };
	struct F2 { __m128 _v[2]; };
	struct D4 { __m256d _v[4]; };
	struct D2 { __m256d _v[2]; };
	auto rows4 = [&l] (auto get) PLX_TARGET_AVX2
	{
		__m128 v0 = _mm_loadu_ps(get(*l[0]));
		__m128 v1 = _mm_loadu_ps(get(*l[1]));
		__m128 v2 = _mm_loadu_ps(get(*l[2]));
		__m128 v3 = _mm_loadu_ps(get(*l[3]));
		_MM_TRANSPOSE4_PS(v0, v1, v2, v3);
		return F4 { { v0, v1, v2, v3 } };
	};
	// Two floats of each lane: the first of each, then the second.
	auto pairs4 = [&l] (auto get) PLX_TARGET_AVX2
	{
		auto half = [] (const float* p) PLX_TARGET_AVX2
		{
			return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i_u*>(p)));
		};
		const __m128 t01 = _mm_unpacklo_ps(half(get(*l[0])), half(get(*l[1])));
		const __m128 t23 = _mm_unpacklo_ps(half(get(*l[2])), half(get(*l[3])));
		return F2 { { _mm_movelh_ps(t01, t23), _mm_movehl_ps(t23, t01) } };
	};
	auto transpose4d = [] (__m256d v0, __m256d v1, __m256d v2, __m256d v3) PLX_TARGET_AVX2
	{
		const __m256d t0 = _mm256_unpacklo_pd(v0, v1);
		const __m256d t1 = _mm256_unpackhi_pd(v0, v1);
		const __m256d t2 = _mm256_unpacklo_pd(v2, v3);
		const __m256d t3 = _mm256_unpackhi_pd(v2, v3);
		return D4 { {
			_mm256_permute2f128_pd(t0, t2, 0x20), _mm256_permute2f128_pd(t1, t3, 0x20),
			_mm256_permute2f128_pd(t0, t2, 0x31), _mm256_permute2f128_pd(t1, t3, 0x31) } };
	};
	auto drows4 = [&l, &transpose4d] (auto get) PLX_TARGET_AVX2
	{
		return transpose4d(_mm256_loadu_pd(get(*l[0])), _mm256_loadu_pd(get(*l[1])),
			_mm256_loadu_pd(get(*l[2])), _mm256_loadu_pd(get(*l[3])));
	};
	auto dpairs4 = [&l] (auto get) PLX_TARGET_AVX2
	{
		const __m128d v0 = _mm_loadu_pd(get(*l[0]));
		const __m128d v1 = _mm_loadu_pd(get(*l[1]));
		const __m128d v2 = _mm_loadu_pd(get(*l[2]));
		const __m128d v3 = _mm_loadu_pd(get(*l[3]));
		return D2 { {
			_mm256_set_m128d(_mm_unpacklo_pd(v2, v3), _mm_unpacklo_pd(v0, v1)),
			_mm256_set_m128d(_mm_unpackhi_pd(v2, v3), _mm_unpackhi_pd(v0, v1)) } };
	};

	static_assert(std::is_standard_layout_v<OnePole> && offsetof(OnePole, _a) == 2 * sizeof(float));
	static_assert(offsetof(OnePole, _mem_x) == 4 * sizeof(float) && offsetof(OnePole, _mem_y) == 5 * sizeof(float));
	const auto f_c = rows4([] (Lane const& x) { return x._first->_b; });
	const __m128 fb0 = f_c._v[0];
	const __m128 fb1 = f_c._v[1];
	const __m128 fa1 = f_c._v[3];
	const auto f_h = pairs4([] (Lane const& x) { return &x._first->_mem_x; });
	__m128 fx1 = f_h._v[0];
	__m128 fy1 = f_h._v[1];

	static_assert(std::is_standard_layout_v<Biquad> && offsetof(Biquad, _a) == 3 * sizeof(float));
	static_assert(offsetof(Biquad, _mem_x) == 6 * sizeof(float) && offsetof(Biquad, _mem_y) == 8 * sizeof(float));
	const auto m_b = rows4([] (Lane const& x) { return x._mid->_b; });
	const __m128 mb0 = m_b._v[0];
	const __m128 mb1 = m_b._v[1];
	const __m128 mb2 = m_b._v[2];
	const auto m_a = rows4([] (Lane const& x) { return &x._mid->_a[1]; });
	const __m128 ma1 = m_a._v[0];
	const __m128 ma2 = m_a._v[1];
	const auto m_y = pairs4([] (Lane const& x) { return x._mid->_mem_y; });
	// Slot _mem_pos holds the newest, as get_hist reads them.
	const __m128 swap = _mm_castsi128_ps(_mm_cmpgt_epi32(_mm_setr_epi32(
		l[0]->_mid->_mem_pos, l[1]->_mid->_mem_pos, l[2]->_mid->_mem_pos, l[3]->_mid->_mem_pos), _mm_setzero_si128()));
	__m128 mx1 = _mm_blendv_ps(m_a._v[2], m_a._v[3], swap);
	__m128 mx2 = _mm_blendv_ps(m_a._v[3], m_a._v[2], swap);
	__m128 my1 = _mm_blendv_ps(m_y._v[0], m_y._v[1], swap);
	__m128 my2 = _mm_blendv_ps(m_y._v[1], m_y._v[0], swap);
	// Every lane scales: a gain of 1, which run<false> skips, gives a result
	// of arithmetic back as it is (with or without flushed denormals).
	const __m128 g = _mm_setr_ps(l[0]->_gain, l[1]->_gain, l[2]->_gain, l[3]->_gain);

	static_assert(std::is_standard_layout_v<RmsDetector>);
	static_assert(offsetof(RmsDetector, _coef_a) == offsetof(RmsDetector, _coef_b) + sizeof(float));
	static_assert(offsetof(RmsDetector, _mem_y) == offsetof(RmsDetector, _mem_x2) + sizeof(double));
	const auto r_c = pairs4([] (Lane const& x) { return &x._rms->_coef_b; });
	const __m256d rb = _mm256_cvtps_pd(r_c._v[0]);
	const __m256d ra = _mm256_cvtps_pd(r_c._v[1]);
	const auto r_h = dpairs4([] (Lane const& x) { return &x._rms->_mem_x2; });
	__m256d rx2 = r_h._v[0];
	__m256d r = r_h._v[1];

	static_assert(std::is_standard_layout_v<BiquadDbl> && offsetof(BiquadDbl, _a) == 3 * sizeof(double));
	static_assert(offsetof(BiquadDbl, _x1) == 6 * sizeof(double) && offsetof(BiquadDbl, _x2) == 7 * sizeof(double));
	static_assert(offsetof(BiquadDbl, _y1) == 8 * sizeof(double) && offsetof(BiquadDbl, _y2) == 9 * sizeof(double));
	const auto l_b = drows4([] (Lane const& x) { return x._last->_b; });
	const __m256d lb0 = l_b._v[0];
	const __m256d lb1 = l_b._v[1];
	const __m256d lb2 = l_b._v[2];
	const auto l_a = drows4([] (Lane const& x) { return &x._last->_a[1]; });
	const __m256d la1 = l_a._v[0];
	const __m256d la2 = l_a._v[1];
	__m256d lx1 = l_a._v[2];
	__m256d lx2 = l_a._v[3];
	const auto l_y = dpairs4([] (Lane const& x) { return &x._last->_y1; });
	__m256d ly1 = l_y._v[0];
	__m256d ly2 = l_y._v[1];

	// With SYM, fb1 x1 is -fp1, and lb1 x1 + lb2 x2 is lp2 - (lp1 + lp1).
	[[maybe_unused]] __m128 fp1 = _mm_mul_ps(fb0, fx1);
	[[maybe_unused]] __m256d lp1 = _mm256_mul_pd(lb0, lx1);
	[[maybe_unused]] __m256d lp2 = _mm256_mul_pd(lb0, lx2);
	// The first pole and the biquad, scaled.
	auto front = [&] (__m128 x) PLX_TARGET_AVX2
	{
		__m128 d;
		if constexpr (SYM)
		{
			const __m128 p = _mm_mul_ps(fb0, x);
			d = _mm_sub_ps(_mm_sub_ps(p, fp1), _mm_mul_ps(fa1, fy1));
			fp1 = p;
		}
		else
		{
			d = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(fb0, x), _mm_mul_ps(fb1, fx1)), _mm_mul_ps(fa1, fy1));
		}
		fx1 = x;
		fy1 = d;
		const __m128 y = _mm_sub_ps(
			_mm_add_ps(_mm_mul_ps(mb0, d), _mm_add_ps(_mm_mul_ps(mb1, mx1), _mm_mul_ps(mb2, mx2))),
			_mm_add_ps(_mm_mul_ps(ma1, my1), _mm_mul_ps(ma2, my2)));
		mx2 = mx1;
		mx1 = d;
		my2 = my1;
		my1 = y;
		return _mm_mul_ps(y, g);
	};
	// The detector and the double biquad, for sample pos.
	auto back = [&] (__m128 y, long pos) PLX_TARGET_AVX2
	{
		_mm_storeu_ps(lvl_arr + pos * MAX_LANES, y);
		const __m256d z = _mm256_cvtps_pd(y);
		const __m256d sq = _mm256_mul_pd(z, z);
		r = _mm256_sub_pd(_mm256_mul_pd(rb, _mm256_add_pd(sq, rx2)), _mm256_mul_pd(ra, r));
		rx2 = sq;
		__m256d o;
		if constexpr (SYM)
		{
			const __m256d p = _mm256_mul_pd(lb0, z);
			o = _mm256_sub_pd(
				_mm256_add_pd(p, _mm256_sub_pd(lp2, _mm256_add_pd(lp1, lp1))),
				_mm256_add_pd(_mm256_mul_pd(la1, ly1), _mm256_mul_pd(la2, ly2)));
			lp2 = lp1;
			lp1 = p;
		}
		else
		{
			o = _mm256_sub_pd(
				_mm256_add_pd(_mm256_mul_pd(lb0, z), _mm256_add_pd(_mm256_mul_pd(lb1, lx1), _mm256_mul_pd(lb2, lx2))),
				_mm256_add_pd(_mm256_mul_pd(la1, ly1), _mm256_mul_pd(la2, ly2)));
		}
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
	auto load4 = [&] (long pos, __m128& v0, __m128& v1, __m128& v2, __m128& v3) PLX_TARGET_AVX2
	{
		v0 = _mm_loadu_ps(src0 + pos);
		v1 = _mm_loadu_ps(src1 + pos);
		v2 = _mm_loadu_ps(src2 + pos);
		v3 = _mm_loadu_ps(src3 + pos);
		_MM_TRANSPOSE4_PS(v0, v1, v2, v3);
	};
	auto store4 = [&] (long pos, __m128 o0, __m128 o1, __m128 o2, __m128 o3) PLX_TARGET_AVX2
	{
		_MM_TRANSPOSE4_PS(o0, o1, o2, o3);
		_mm_storeu_ps(dst0 + pos, o0);
		_mm_storeu_ps(dst1 + pos, o1);
		_mm_storeu_ps(dst2 + pos, o2);
		_mm_storeu_ps(dst3 + pos, o3);
	};
	// A pipeline: each pass the back sections take the four samples the
	// front ones took in the pass before, so that the steps next to each
	// other in the stream are independent, and the processor need not hold
	// a whole pass waiting. Each section still sees its samples in order.
	// A lane's samples are stored behind those read, so dst may be src.
	// Each back step comes before the front step beside it: its inputs are
	// ready, so it starts at once rather than queue behind the front's.
	long i = 0;
	const long end = nbr_spl & ~3L;
	if (end > 0)
	{
		__m128 v0;
		__m128 v1;
		__m128 v2;
		__m128 v3;
		load4(0, v0, v1, v2, v3);
		__m128 y0 = front(v0);
		__m128 y1 = front(v1);
		__m128 y2 = front(v2);
		__m128 y3 = front(v3);
		for (i = 4; i < end; i += 4)
		{
			load4(i, v0, v1, v2, v3);
			const __m128 o0 = back(y0, i - 4);
			const __m128 n0 = front(v0);
			const __m128 o1 = back(y1, i - 3);
			const __m128 n1 = front(v1);
			const __m128 o2 = back(y2, i - 2);
			const __m128 n2 = front(v2);
			const __m128 o3 = back(y3, i - 1);
			const __m128 n3 = front(v3);
			store4(i - 4, o0, o1, o2, o3);
			y0 = n0;
			y1 = n1;
			y2 = n2;
			y3 = n3;
		}
		const __m128 o0 = back(y0, end - 4);
		const __m128 o1 = back(y1, end - 3);
		const __m128 o2 = back(y2, end - 2);
		const __m128 o3 = back(y3, end - 1);
		store4(end - 4, o0, o1, o2, o3);
	}
	for (; i < nbr_spl; ++i)
	{
		const __m128 x = _mm_setr_ps(src0[i], src1[i], src2[i], src3[i]);
		alignas(16) float o[MAX_LANES];
		_mm_store_ps(o, back(front(x), i));
		dst0[i] = o[0];
		dst1[i] = o[1];
		dst2[i] = o[2];
		dst3[i] = o[3];
	}

	// Each lane's states back, a store per section's run of fields. Lanes
	// past nbr_lanes store the first lane's again: the same bits.
	const __m128 f_lo = _mm_unpacklo_ps(fx1, fy1);
	const __m128 f_hi = _mm_unpackhi_ps(fx1, fy1);
	_mm_storel_pi(reinterpret_cast<__m64*>(&l[0]->_first->_mem_x), f_lo);
	_mm_storeh_pi(reinterpret_cast<__m64*>(&l[1]->_first->_mem_x), f_lo);
	_mm_storel_pi(reinterpret_cast<__m64*>(&l[2]->_first->_mem_x), f_hi);
	_mm_storeh_pi(reinterpret_cast<__m64*>(&l[3]->_first->_mem_x), f_hi);
	// As set_hist leaves them: the newest in slot 0.
	_MM_TRANSPOSE4_PS(mx1, mx2, my1, my2);
	const __m128 m_st[MAX_LANES] = { mx1, mx2, my1, my2 };
	const __m256d r_lo = _mm256_unpacklo_pd(rx2, r);
	const __m256d r_hi = _mm256_unpackhi_pd(rx2, r);
	const __m128d r_st[MAX_LANES] = {
		_mm256_castpd256_pd128(r_lo), _mm256_castpd256_pd128(r_hi),
		_mm256_extractf128_pd(r_lo, 1), _mm256_extractf128_pd(r_hi, 1) };
	const D4 l_st = transpose4d(lx1, lx2, ly1, ly2);
	for (int k = 0; k < MAX_LANES; ++k)
	{
		_mm_storeu_ps(l[k]->_mid->_mem_x, m_st[k]);
		l[k]->_mid->_mem_pos = 0;
		_mm_storeu_pd(&l[k]->_rms->_mem_x2, r_st[k]);
		_mm256_storeu_pd(&l[k]->_last->_x1, l_st._v[k]);
	}
	const __m128i lane_idx = _mm_setr_epi32(0, 1, 2, 3);
	_mm_maskstore_ps(rms_arr, _mm_cmpgt_epi32(_mm_set1_epi32(nbr_lanes), lane_idx), _mm256_cvtpd_ps(_mm256_sqrt_pd(r)));
}

PLX_TARGET_AVX2 void SectionChain::run_lanes_avx2(Lane const lane_arr[], int nbr_lanes, long nbr_spl, float rms_arr[], float lvl_arr[])
{
	Lane const* l[MAX_LANES];
	for (int k = 0; k < MAX_LANES; ++k)
	{
		l[k] = &lane_arr[(k < nbr_lanes) ? k : 0];
	}
	// Told by the lanes: the check needs the sections' designs only.
	bool sym = true;
	for (int k = 0; k < nbr_lanes; ++k)
	{
		sym = sym && l[k]->_sym;
	}
	if (sym)
	{
		run_lanes_t_avx2<true>(l, nbr_lanes, nbr_spl, rms_arr, lvl_arr);
	}
	else
	{
		run_lanes_t_avx2<false>(l, nbr_lanes, nbr_spl, rms_arr, lvl_arr);
	}
}

#endif

}  // namespace dsp
