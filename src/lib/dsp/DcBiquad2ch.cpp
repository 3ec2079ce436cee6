#include "dsp/DcBiquad2ch.h"

#include "dsp/Biquad.h"
#include "dsp/Biquad2chStep.h"
#include "dsp/OnePole.h"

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

// DcBiquad2ch::Amp over four frames or one. The envelope stays a chain of
// products in double, one a frame; every other operation is that of the
// separate passes, lane by lane.
template <bool SUB, bool RM>
class DcBiquad2ch_AmpStep
{
public:
	__attribute__((always_inline)) explicit DcBiquad2ch_AmpStep(DcBiquad2ch::Amp const& amp)
	: _off(_mm_set1_pd(amp._offset))
	, _coef(_mm_set_sd(amp._coef))
	, _state(_mm_set_sd(amp._state))
	, _gain(_mm_set1_ps(amp._gain))
	, _bus0(amp._bus0)
	, _bus1(amp._bus1)
	, _sub(amp._sub)
	, _bus_sub(amp._bus_sub)
	, _bus_rm(amp._bus_rm)
	{
	}

	// Frames i to i + 3, y0 and y1 the four of each channel.
	__attribute__((always_inline)) void run_4(long i, __m128 y0, __m128 y1)
	{
		const __m128d s1 = _mm_mul_sd(_state, _coef);
		const __m128d s2 = _mm_mul_sd(s1, _coef);
		const __m128d s3 = _mm_mul_sd(s2, _coef);
		const __m128 lo = _mm_cvtpd_ps(_mm_add_pd(_mm_unpacklo_pd(_state, s1), _off));
		const __m128 hi = _mm_cvtpd_ps(_mm_add_pd(_mm_unpacklo_pd(s2, s3), _off));
		_state = _mm_mul_sd(s3, _coef);
		const __m128 e = _mm_mul_ps(_mm_movelh_ps(lo, hi), _gain);
		_mm_storeu_ps(_bus0 + i, _mm_add_ps(_mm_loadu_ps(_bus0 + i), _mm_mul_ps(y0, e)));
		_mm_storeu_ps(_bus1 + i, _mm_add_ps(_mm_loadu_ps(_bus1 + i), _mm_mul_ps(y1, e)));
		if constexpr (SUB)
		{
			const __m128 s = _mm_mul_ps(_mm_loadu_ps(_sub + i), e);
			if constexpr (RM)
			{
				_mm_storeu_ps(_bus_rm + i, _mm_mul_ps(_mm_loadu_ps(_bus_rm + i), _mm_add_ps(_mm_set1_ps(1), s)));
			}
			_mm_storeu_ps(_bus_sub + i, _mm_add_ps(_mm_loadu_ps(_bus_sub + i), s));
		}
	}

	// Frame i, y holding the two channels in lanes 0, 1.
	__attribute__((always_inline)) void run_1(long i, __m128 y)
	{
		const float e = float(_mm_cvtsd_f64(_mm_add_sd(_state, _off))) * _mm_cvtss_f32(_gain);
		_state = _mm_mul_sd(_state, _coef);
		_bus0[i] += _mm_cvtss_f32(y) * e;
		_bus1[i] += _mm_cvtss_f32(_mm_shuffle_ps(y, y, _MM_SHUFFLE(1, 1, 1, 1))) * e;
		if constexpr (SUB)
		{
			const float s = _sub[i] * e;
			if constexpr (RM)
			{
				_bus_rm[i] *= 1 + s;
			}
			_bus_sub[i] += s;
		}
	}

	__attribute__((always_inline)) double get_state() const { return _mm_cvtsd_f64(_state); }

private:
	const __m128d _off;
	const __m128d _coef;
	__m128d _state;
	const __m128 _gain;
	float* const _bus0;
	float* const _bus1;
	const float* const _sub;
	float* const _bus_sub;
	float* const _bus_rm;
};

}  // namespace

// Both channels side by side in the two low lanes of each frame, each
// operation that of the separate kernels, in their order. Four frames at a
// time, everything but the two recursions runs on whole vectors: the
// conversion, the one-poles' feed-forward, the matrix and the added row on
// rows of four, the biquads' feed-forward on two frames a vector.
template <bool MIX, bool ADD, DcBiquad2ch::Out OUT>
__attribute__((always_inline)) inline void DcBiquad2ch::run(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl)
{
	constexpr bool AMP = (OUT != Out::ROWS);
	DcBiquad2ch_AmpStep<OUT == Out::AMP_SUB || OUT == Out::AMP_SUB_RM, OUT == Out::AMP_SUB_RM> amp(AMP ? *rows._amp : Amp {});
	const int* const src0 = rows._src0;
	const int* const src1 = rows._src1;
	float* const dst0 = rows._dst0;
	float* const dst1 = rows._dst1;
	const float* const add = rows._add;
	const __m128 scale0 = _mm_set1_ps(rows._scale0);
	const __m128 scale1 = _mm_set1_ps(rows._scale1);
	const __m128 d_b0 = _mm_setr_ps(dc0._b[0], dc1._b[0], dc0._b[0], dc1._b[0]);
	const __m128 d_b1 = _mm_setr_ps(dc0._b[1], dc1._b[1], dc0._b[1], dc1._b[1]);
	const __m128 d_a1 = _mm_setr_ps(dc0._a[1], dc1._a[1], 0, 0);
	__m128 d_x1 = _mm_setr_ps(dc0._mem_x, dc1._mem_x, 0, 0);
	__m128 d_y1 = _mm_setr_ps(dc0._mem_y, dc1._mem_y, 0, 0);
	const StereoLevel lvl = MIX ? *rows._mix : StereoLevel {};
	const __m128 m_ll = _mm_set1_ps(lvl._l2l);
	const __m128 m_lr = _mm_set1_ps(lvl._l2r);
	const __m128 m_rl = _mm_set1_ps(lvl._r2l);
	const __m128 m_rr = _mm_set1_ps(lvl._r2r);
	const __m128 add_gain = _mm_set1_ps(rows._add_gain);
	Biquad2chStep bq(f0, f1);
	long i = 0;
	const long end_4 = nbr_spl & ~3L;
	if (end_4 > 0)
	{
		// The last input frame in lanes 2, 3.
		__m128 d_prev = _mm_movelh_ps(d_x1, d_x1);
		__m128 prev = bq.begin_4();
		// Frames j to j + 3 up to the biquads' feedback: their feed-forward
		// sums, two frames a vector.
		auto front = [&](long j, __m128& ff01, __m128& ff23) __attribute__((always_inline)) {
			const __m128 in0 = _mm_mul_ps(_mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<__m128i const*>(src0 + j))), scale0);
			const __m128 in1 = _mm_mul_ps(_mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<__m128i const*>(src1 + j))), scale1);
			const __m128 d01 = _mm_unpacklo_ps(in0, in1);
			const __m128 d23 = _mm_unpackhi_ps(in0, in1);
			const __m128 dm1_01 = _mm_shuffle_ps(d_prev, d01, _MM_SHUFFLE(1, 0, 3, 2));
			const __m128 dm1_23 = _mm_shuffle_ps(d01, d23, _MM_SHUFFLE(1, 0, 3, 2));
			const __m128 p01 = _mm_add_ps(_mm_mul_ps(d_b0, d01), _mm_mul_ps(d_b1, dm1_01));
			const __m128 p23 = _mm_add_ps(_mm_mul_ps(d_b0, d23), _mm_mul_ps(d_b1, dm1_23));
			const __m128 ya = _mm_sub_ps(p01, _mm_mul_ps(d_a1, d_y1));
			const __m128 yb = _mm_sub_ps(_mm_movehl_ps(p01, p01), _mm_mul_ps(d_a1, ya));
			const __m128 yc = _mm_sub_ps(p23, _mm_mul_ps(d_a1, yb));
			const __m128 yd = _mm_sub_ps(_mm_movehl_ps(p23, p23), _mm_mul_ps(d_a1, yc));
			d_prev = d23;
			d_y1 = yd;
			__m128 x01;
			__m128 x23;
			if (MIX || ADD)
			{
				// Rows of four frames, channel 0 then 1.
				const __m128 ab = _mm_unpacklo_ps(ya, yb);
				const __m128 cd = _mm_unpacklo_ps(yc, yd);
				__m128 l = _mm_movelh_ps(ab, cd);
				__m128 r = _mm_movehl_ps(cd, ab);
				if (MIX)
				{
					const __m128 l_in = l;
					l = _mm_add_ps(_mm_mul_ps(l_in, m_ll), _mm_mul_ps(r, m_rl));
					r = _mm_add_ps(_mm_mul_ps(l_in, m_lr), _mm_mul_ps(r, m_rr));
				}
				if (ADD)
				{
					l = _mm_add_ps(l, _mm_mul_ps(_mm_loadu_ps(add + j), add_gain));
				}
				x01 = _mm_unpacklo_ps(l, r);
				x23 = _mm_unpackhi_ps(l, r);
			}
			else
			{
				x01 = _mm_movelh_ps(ya, yb);
				x23 = _mm_movelh_ps(yc, yd);
			}
			bq.ff_4(prev, x01, x23, ff01, ff23);
		};
		// The frames' feedback and output.
		auto back = [&](long j, __m128 ff01, __m128 ff23) __attribute__((always_inline)) {
			__m128 y0;
			__m128 y1;
			bq.run_fb_4(ff01, ff23, y0, y1);
			if constexpr (AMP)
			{
				amp.run_4(j, y0, y1);
			}
			else
			{
				_mm_storeu_ps(dst0 + j, y0);
				_mm_storeu_ps(dst1 + j, y1);
			}
		};
		// A step ahead: the next frames' work before the feedback waits on
		// this frame's, so it is done by the time that feedback needs it.
		__m128 ff01;
		__m128 ff23;
		front(0, ff01, ff23);
		for (i = 4; i < end_4; i += 4)
		{
			__m128 next01;
			__m128 next23;
			front(i, next01, next23);
			back(i - 4, ff01, ff23);
			ff01 = next01;
			ff23 = next23;
		}
		back(i - 4, ff01, ff23);
		d_x1 = _mm_movehl_ps(d_prev, d_prev);
		bq.end_4(prev);
	}
	const __m128 scale = _mm_unpacklo_ps(scale0, scale1);
	const __m128 m_l = _mm_unpacklo_ps(m_ll, m_lr);
	const __m128 m_r = _mm_unpacklo_ps(m_rl, m_rr);
	for (; i < nbr_spl; ++i)
	{
		const __m128i xi = _mm_unpacklo_epi32(_mm_cvtsi32_si128(src0[i]), _mm_cvtsi32_si128(src1[i]));
		const __m128 d_x = _mm_mul_ps(_mm_cvtepi32_ps(xi), scale);
		d_y1 = _mm_sub_ps(_mm_add_ps(_mm_mul_ps(d_b0, d_x), _mm_mul_ps(d_b1, d_x1)), _mm_mul_ps(d_a1, d_y1));
		d_x1 = d_x;
		__m128 x = d_y1;
		if (MIX)
		{
			const __m128 l = _mm_shuffle_ps(x, x, _MM_SHUFFLE(0, 0, 0, 0));
			const __m128 r = _mm_shuffle_ps(x, x, _MM_SHUFFLE(1, 1, 1, 1));
			x = _mm_add_ps(_mm_mul_ps(l, m_l), _mm_mul_ps(r, m_r));
		}
		if (ADD)
		{
			x = _mm_add_ss(x, _mm_mul_ss(_mm_load_ss(add + i), add_gain));
		}
		if constexpr (AMP)
		{
			amp.run_1(i, bq.run_1(x));
		}
		else
		{
			bq.run_1(x, dst0 + i, dst1 + i);
		}
	}
	bq.save(f0, f1);
	if constexpr (AMP)
	{
		rows._amp->_state = amp.get_state();
	}
	alignas(16) float v[2][4];
	_mm_store_ps(v[0], d_x1);
	_mm_store_ps(v[1], d_y1);
	dc0._mem_x = v[0][0];
	dc1._mem_x = v[0][1];
	dc0._mem_y = v[1][0];
	dc1._mem_y = v[1][1];
}

#if defined(__x86_64__)
namespace
{

// Frame k of a pair of vectors in the eight-frame layout of run_8 (both
// channels of frames 0, 1 | 4, 5 in a, of 2, 3 | 6, 7 in b), in lanes 0, 1.
PLX_TARGET_AVX2 __attribute__((always_inline)) inline void DcBiquad2ch_split_8(__m256 a, __m256 b, __m128 f[8])
{
	f[0] = _mm256_castps256_ps128(a);
	f[1] = _mm_movehl_ps(f[0], f[0]);
	f[2] = _mm256_castps256_ps128(b);
	f[3] = _mm_movehl_ps(f[2], f[2]);
	f[4] = _mm256_extractf128_ps(a, 1);
	f[5] = _mm_movehl_ps(f[4], f[4]);
	f[6] = _mm256_extractf128_ps(b, 1);
	f[7] = _mm_movehl_ps(f[6], f[6]);
}

// The other way: eight frames in lanes 0, 1 into the layout's two vectors.
PLX_TARGET_AVX2 __attribute__((always_inline)) inline void DcBiquad2ch_join_8(__m128 const f[8], __m256& a, __m256& b)
{
	a = _mm256_set_m128(_mm_movelh_ps(f[4], f[5]), _mm_movelh_ps(f[0], f[1]));
	b = _mm256_set_m128(_mm_movelh_ps(f[6], f[7]), _mm_movelh_ps(f[2], f[3]));
}

// The frames one before those of a and b (p1a, p1b) and two before those of
// a (p2a; for b, a itself), prev_b being the b of the eight frames before.
PLX_TARGET_AVX2 __attribute__((always_inline)) inline void DcBiquad2ch_shift_8(__m256 prev_b, __m256 a, __m256 b, __m256& p1a, __m256& p1b, __m256& p2a)
{
	p2a = _mm256_permute2f128_ps(prev_b, b, 0x21);
	p1a = _mm256_castpd_ps(_mm256_shuffle_pd(_mm256_castps_pd(p2a), _mm256_castps_pd(a), 0x5));
	p1b = _mm256_castpd_ps(_mm256_shuffle_pd(_mm256_castps_pd(a), _mm256_castps_pd(b), 0x5));
}

}  // namespace

// The steps of run, in their order, on eight frames a pass. Both channels of
// a frame lie side by side, frames 0, 1 | 4, 5 in one vector and 2, 3 | 6, 7
// in the other, as unpacking two rows gives them: the frame before any of
// them is then one shuffle of the two away, and the rows come back in one
// shuffle each. The recursions run frame by frame in the two low lanes. The
// channel 1 half of the added row is -0, which adds nothing to any value.
template <bool MIX, bool ADD, DcBiquad2ch::Out OUT>
void DcBiquad2ch::run_8(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl)
{
	constexpr bool AMP = (OUT != Out::ROWS);
	constexpr bool SUB = (OUT == Out::AMP_SUB || OUT == Out::AMP_SUB_RM);
	constexpr bool RM = (OUT == Out::AMP_SUB_RM);
	const long end_8 = nbr_spl & ~7L;
	if (end_8 > 0)
	{
		const int* const src0 = rows._src0;
		const int* const src1 = rows._src1;
		const float* const add = rows._add;
		const __m256 scale0 = _mm256_set1_ps(rows._scale0);
		const __m256 scale1 = _mm256_set1_ps(rows._scale1);
		const __m256 d_b0 = _mm256_setr_ps(dc0._b[0], dc1._b[0], dc0._b[0], dc1._b[0], dc0._b[0], dc1._b[0], dc0._b[0], dc1._b[0]);
		const __m256 d_b1 = _mm256_setr_ps(dc0._b[1], dc1._b[1], dc0._b[1], dc1._b[1], dc0._b[1], dc1._b[1], dc0._b[1], dc1._b[1]);
		const __m128 d_a1 = _mm_setr_ps(dc0._a[1], dc1._a[1], 0, 0);
		__m256 d_prev = _mm256_setr_ps(0, 0, 0, 0, 0, 0, dc0._mem_x, dc1._mem_x);
		__m128 d_y1 = _mm_setr_ps(dc0._mem_y, dc1._mem_y, 0, 0);
		const StereoLevel lvl = MIX ? *rows._mix : StereoLevel {};
		const __m256 m_l = _mm256_setr_ps(lvl._l2l, lvl._l2r, lvl._l2l, lvl._l2r, lvl._l2l, lvl._l2r, lvl._l2l, lvl._l2r);
		const __m256 m_r = _mm256_setr_ps(lvl._r2l, lvl._r2r, lvl._r2l, lvl._r2r, lvl._r2l, lvl._r2r, lvl._r2l, lvl._r2r);
		const __m256 add_gain = _mm256_set1_ps(rows._add_gain);
		const __m256 neg_zero = _mm256_set1_ps(-0.0f);
		const __m256 b0 = _mm256_setr_ps(f0._b[0], f1._b[0], f0._b[0], f1._b[0], f0._b[0], f1._b[0], f0._b[0], f1._b[0]);
		const __m256 b1 = _mm256_setr_ps(f0._b[1], f1._b[1], f0._b[1], f1._b[1], f0._b[1], f1._b[1], f0._b[1], f1._b[1]);
		const __m256 b2 = _mm256_setr_ps(f0._b[2], f1._b[2], f0._b[2], f1._b[2], f0._b[2], f1._b[2], f0._b[2], f1._b[2]);
		const __m128 a1 = _mm_setr_ps(f0._a[1], f1._a[1], 0, 0);
		const __m128 a2 = _mm_setr_ps(f0._a[2], f1._a[2], 0, 0);
		float h0[4];
		float h1[4];
		f0.get_hist(h0[0], h0[1], h0[2], h0[3]);
		f1.get_hist(h1[0], h1[1], h1[2], h1[3]);
		__m256 q_prev = _mm256_setr_ps(0, 0, 0, 0, h0[1], h1[1], h0[0], h1[0]);
		__m128 y1 = _mm_setr_ps(h0[2], h1[2], 0, 0);
		__m128 y2 = _mm_setr_ps(h0[3], h1[3], 0, 0);
		Amp const no_amp {};
		Amp const& amp = AMP ? *rows._amp : no_amp;
		const __m256d e_off = _mm256_set1_pd(amp._offset);
		const __m128d e_coef = _mm_set_sd(amp._coef);
		__m128d e_state = _mm_set_sd(amp._state);
		const __m256 e_gain = _mm256_set1_ps(amp._gain);
		// Read once: the stores to the rows could reach the descriptions.
		float* const dst0 = rows._dst0;
		float* const dst1 = rows._dst1;
		float* const bus0 = amp._bus0;
		float* const bus1 = amp._bus1;
		const float* const sub = amp._sub;
		float* const bus_sub = amp._bus_sub;
		float* const bus_rm = amp._bus_rm;
		// Frames j to j + 7 up to the biquads' feedback: their feed-forward sums.
		auto front = [&](long j, __m256& ff_a, __m256& ff_b) __attribute__((always_inline)) PLX_TARGET_AVX2 {
			const __m256 in0 = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(src0 + j))), scale0);
			const __m256 in1 = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<__m256i const*>(src1 + j))), scale1);
			const __m256 xa = _mm256_unpacklo_ps(in0, in1);
			const __m256 xb = _mm256_unpackhi_ps(in0, in1);
			__m256 p1a;
			__m256 p1b;
			__m256 p2a;
			DcBiquad2ch_shift_8(d_prev, xa, xb, p1a, p1b, p2a);
			d_prev = xb;
			__m128 p[8];
			DcBiquad2ch_split_8(
				_mm256_add_ps(_mm256_mul_ps(d_b0, xa), _mm256_mul_ps(d_b1, p1a)),
				_mm256_add_ps(_mm256_mul_ps(d_b0, xb), _mm256_mul_ps(d_b1, p1b)),
				p
			);
			__m128 d[8];
			d[0] = _mm_sub_ps(p[0], _mm_mul_ps(d_a1, d_y1));
			for (int k = 1; k < 8; ++k)
			{
				d[k] = _mm_sub_ps(p[k], _mm_mul_ps(d_a1, d[k - 1]));
			}
			d_y1 = d[7];
			__m256 va;
			__m256 vb;
			DcBiquad2ch_join_8(d, va, vb);
			if (MIX)
			{
				va = _mm256_add_ps(_mm256_mul_ps(_mm256_moveldup_ps(va), m_l), _mm256_mul_ps(_mm256_movehdup_ps(va), m_r));
				vb = _mm256_add_ps(_mm256_mul_ps(_mm256_moveldup_ps(vb), m_l), _mm256_mul_ps(_mm256_movehdup_ps(vb), m_r));
			}
			if (ADD)
			{
				const __m256 g = _mm256_mul_ps(_mm256_loadu_ps(add + j), add_gain);
				va = _mm256_add_ps(va, _mm256_unpacklo_ps(g, neg_zero));
				vb = _mm256_add_ps(vb, _mm256_unpackhi_ps(g, neg_zero));
			}
			__m256 x1a;
			__m256 x1b;
			__m256 x2a;
			DcBiquad2ch_shift_8(q_prev, va, vb, x1a, x1b, x2a);
			q_prev = vb;
			ff_a = _mm256_add_ps(_mm256_mul_ps(b0, va), _mm256_add_ps(_mm256_mul_ps(b1, x1a), _mm256_mul_ps(b2, x2a)));
			ff_b = _mm256_add_ps(_mm256_mul_ps(b0, vb), _mm256_add_ps(_mm256_mul_ps(b1, x1b), _mm256_mul_ps(b2, va)));
		};
		// The frames' feedback and output.
		auto back = [&](long j, __m256 ff_a, __m256 ff_b) __attribute__((always_inline)) PLX_TARGET_AVX2 {
			__m128 f[8];
			DcBiquad2ch_split_8(ff_a, ff_b, f);
			__m128 y[8];
			y[0] = _mm_sub_ps(f[0], _mm_add_ps(_mm_mul_ps(a1, y1), _mm_mul_ps(a2, y2)));
			y[1] = _mm_sub_ps(f[1], _mm_add_ps(_mm_mul_ps(a1, y[0]), _mm_mul_ps(a2, y1)));
			for (int k = 2; k < 8; ++k)
			{
				y[k] = _mm_sub_ps(f[k], _mm_add_ps(_mm_mul_ps(a1, y[k - 1]), _mm_mul_ps(a2, y[k - 2])));
			}
			y2 = y[6];
			y1 = y[7];
			__m256 ya;
			__m256 yb;
			DcBiquad2ch_join_8(y, ya, yb);
			const __m256 row0 = _mm256_shuffle_ps(ya, yb, _MM_SHUFFLE(2, 0, 2, 0));
			const __m256 row1 = _mm256_shuffle_ps(ya, yb, _MM_SHUFFLE(3, 1, 3, 1));
			if constexpr (AMP)
			{
				// The envelope stays a chain of products in double, one a frame.
				// Paired as they come, so that few stay live.
				__m128d s_pair[4];
				for (int k = 0; k < 4; ++k)
				{
					const __m128d s_odd = _mm_mul_sd(e_state, e_coef);
					s_pair[k] = _mm_unpacklo_pd(e_state, s_odd);
					e_state = _mm_mul_sd(s_odd, e_coef);
				}
				const __m256d s_lo = _mm256_set_m128d(s_pair[1], s_pair[0]);
				const __m256d s_hi = _mm256_set_m128d(s_pair[3], s_pair[2]);
				const __m256 e = _mm256_mul_ps(
					_mm256_set_m128(_mm256_cvtpd_ps(_mm256_add_pd(s_hi, e_off)), _mm256_cvtpd_ps(_mm256_add_pd(s_lo, e_off))),
					e_gain
				);
				_mm256_storeu_ps(bus0 + j, _mm256_add_ps(_mm256_loadu_ps(bus0 + j), _mm256_mul_ps(row0, e)));
				_mm256_storeu_ps(bus1 + j, _mm256_add_ps(_mm256_loadu_ps(bus1 + j), _mm256_mul_ps(row1, e)));
				if constexpr (SUB)
				{
					const __m256 sv = _mm256_mul_ps(_mm256_loadu_ps(sub + j), e);
					if constexpr (RM)
					{
						_mm256_storeu_ps(bus_rm + j, _mm256_mul_ps(_mm256_loadu_ps(bus_rm + j), _mm256_add_ps(_mm256_set1_ps(1), sv)));
					}
					_mm256_storeu_ps(bus_sub + j, _mm256_add_ps(_mm256_loadu_ps(bus_sub + j), sv));
				}
			}
			else
			{
				_mm256_storeu_ps(dst0 + j, row0);
				_mm256_storeu_ps(dst1 + j, row1);
			}
		};
		// A step ahead, as run does it.
		__m256 ff_a;
		__m256 ff_b;
		front(0, ff_a, ff_b);
		long i = 8;
		for (; i < end_8; i += 8)
		{
			__m256 next_a;
			__m256 next_b;
			front(i, next_a, next_b);
			back(i - 8, ff_a, ff_b);
			ff_a = next_a;
			ff_b = next_b;
		}
		back(i - 8, ff_a, ff_b);
		// The last frame's input and output are the states.
		alignas(32) float v[8];
		_mm256_store_ps(v, d_prev);
		dc0._mem_x = v[6];
		dc1._mem_x = v[7];
		_mm_store_ps(v, d_y1);
		dc0._mem_y = v[0];
		dc1._mem_y = v[1];
		alignas(32) float q[8];
		_mm256_store_ps(q, q_prev);
		alignas(16) float w[2][4];
		_mm_store_ps(w[0], y1);
		_mm_store_ps(w[1], y2);
		f0.set_hist(q[6], q[4], w[0][0], w[1][0]);
		f1.set_hist(q[7], q[5], w[0][1], w[1][1]);
		if constexpr (AMP)
		{
			rows._amp->_state = _mm_cvtsd_f64(e_state);
		}
	}
	if (end_8 < nbr_spl)
	{
		Rows rest = rows;
		rest._src0 += end_8;
		rest._src1 += end_8;
		rest._dst0 += end_8;
		rest._dst1 += end_8;
		if (ADD)
		{
			rest._add += end_8;
		}
		Amp amp_rest;
		if constexpr (AMP)
		{
			amp_rest = *rows._amp;
			amp_rest._bus0 += end_8;
			amp_rest._bus1 += end_8;
			if constexpr (SUB)
			{
				amp_rest._sub += end_8;
				amp_rest._bus_sub += end_8;
				if constexpr (RM)
				{
					amp_rest._bus_rm += end_8;
				}
			}
			rest._amp = &amp_rest;
		}
		run<MIX, ADD, OUT>(dc0, dc1, f0, f1, rest, nbr_spl - end_8);
		if constexpr (AMP)
		{
			rows._amp->_state = amp_rest._state;
		}
	}
}
#endif

template <bool AVX2, DcBiquad2ch::Out OUT>
__attribute__((always_inline)) inline void DcBiquad2ch::run_mix(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl)
{
	auto go = [&](auto mix, auto add) __attribute__((always_inline)) {
		constexpr bool MIX = decltype(mix)::value;
		constexpr bool ADD = decltype(add)::value;
#if defined(__x86_64__)
		if constexpr (AVX2)
		{
			run_8<MIX, ADD, OUT>(dc0, dc1, f0, f1, rows, nbr_spl);
			return;
		}
#endif
		run<MIX, ADD, OUT>(dc0, dc1, f0, f1, rows, nbr_spl);
	};
	if (rows._mix != nullptr)
	{
		if (rows._add != nullptr)
		{
			go(std::true_type {}, std::true_type {});
		}
		else
		{
			go(std::true_type {}, std::false_type {});
		}
	}
	else if (rows._add != nullptr)
	{
		go(std::false_type {}, std::true_type {});
	}
	else
	{
		go(std::false_type {}, std::false_type {});
	}
}

template <bool AVX2>
__attribute__((always_inline)) inline void DcBiquad2ch::run_any(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl)
{
	if (rows._amp == nullptr)
	{
		run_mix<AVX2, Out::ROWS>(dc0, dc1, f0, f1, rows, nbr_spl);
	}
	else if (rows._amp->_sub == nullptr)
	{
		run_mix<AVX2, Out::AMP>(dc0, dc1, f0, f1, rows, nbr_spl);
	}
	else if (rows._amp->_bus_rm == nullptr)
	{
		run_mix<AVX2, Out::AMP_SUB>(dc0, dc1, f0, f1, rows, nbr_spl);
	}
	else
	{
		run_mix<AVX2, Out::AMP_SUB_RM>(dc0, dc1, f0, f1, rows, nbr_spl);
	}
}

void DcBiquad2ch::process_block(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	if (KernelIsa::is_avx2())
	{
		process_block_avx2(dc0, dc1, f0, f1, rows, nbr_spl);
	}
	else
	{
		run_any<false>(dc0, dc1, f0, f1, rows, nbr_spl);
	}
}

void DcBiquad2ch::process_block_avx2(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl)
{
#if defined(__x86_64__)
	run_any<true>(dc0, dc1, f0, f1, rows, nbr_spl);
#else
	run_any<false>(dc0, dc1, f0, f1, rows, nbr_spl);
#endif
}

#else
// Without vectors: the separate passes.
void DcBiquad2ch::process_block(OnePole& dc0, OnePole& dc1, Biquad& f0, Biquad& f1, Rows const& rows, long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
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
	if (rows._amp != nullptr)
	{
		Amp& amp = *rows._amp;
		double state = amp._state;
		for (long i = 0; i < nbr_spl; ++i)
		{
			const float e = float(state + amp._offset) * amp._gain;
			state *= amp._coef;
			amp._bus0[i] += rows._dst0[i] * e;
			amp._bus1[i] += rows._dst1[i] * e;
			if (amp._sub != nullptr)
			{
				const float s = amp._sub[i] * e;
				if (amp._bus_rm != nullptr)
				{
					amp._bus_rm[i] *= 1 + s;
				}
				amp._bus_sub[i] += s;
			}
		}
		amp._state = state;
	}
}
#endif

}  // namespace dsp
