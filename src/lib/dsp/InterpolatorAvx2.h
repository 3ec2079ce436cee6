#pragma once

// The AVX2 read heads of the cubic interpolator and what their kernels share.
// Included only by sources whose kernels are compiled for AVX2.
#include "dsp/KernelIsa.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>

namespace dsp
{

// The high half of signed a by unsigned f: the signed product, plus a where
// f reads as negative. f_odd is f >> 32 in each 64-bit lane, f_neg f's sign
// spread, both shared by the products of a pass.
PLX_TARGET_AVX2 inline __m256i Interpolator_mul_hi_su(__m256i a, __m256i f, __m256i f_odd, __m256i f_neg)
{
	const __m256i even = _mm256_mul_epi32(a, f);
	const __m256i odd = _mm256_mul_epi32(_mm256_srli_epi64(a, 32), f_odd);
	const __m256i hi = _mm256_blend_epi32(_mm256_srli_epi64(even, 32), odd, 0xAA);
	return _mm256_add_epi32(hi, _mm256_and_si256(a, f_neg));
}

PLX_TARGET_AVX2 inline __m256i Interpolator_half(__m256i d)
{
	return _mm256_srai_epi32(_mm256_add_epi32(d, _mm256_srli_epi32(d, 31)), 1);
}

// Four neighbours x(-1) .. x2 of outputs k and k + 4 side by side, one in
// each half.
PLX_TARGET_AVX2 inline __m256i Interpolator_load_pair(int16_t const* table, int32_t const* idx, int k)
{
	const __m128i lo = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(table + idx[k] - 1));
	const __m128i hi = _mm_loadl_epi64(reinterpret_cast<__m128i const*>(table + idx[k + 4] - 1));
	return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
}

// The cubic of eight outputs from their neighbours and 0.32 fractions, with
// the fractions' odd lanes and signs as Interpolator_mul_hi_su takes them.
PLX_TARGET_AVX2 inline __m256i Interpolator_cubic_f(
	__m256i xm1, __m256i x0, __m256i x1, __m256i x2, __m256i f, __m256i f_odd, __m256i f_neg
)
{
	const __m256i c = Interpolator_half(_mm256_sub_epi32(x1, xm1));
	const __m256i h = Interpolator_half(_mm256_sub_epi32(x2, x0));
	const __m256i v = _mm256_sub_epi32(x0, x1);
	const __m256i w = _mm256_add_epi32(c, v);
	const __m256i a = _mm256_add_epi32(_mm256_add_epi32(v, w), h);
	const __m256i b = _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_add_epi32(w, a));
	__m256i t = _mm256_add_epi32(Interpolator_mul_hi_su(a, f, f_odd, f_neg), b);
	t = _mm256_add_epi32(Interpolator_mul_hi_su(t, f, f_odd, f_neg), c);
	return _mm256_add_epi32(x0, Interpolator_mul_hi_su(t, f, f_odd, f_neg));
}

PLX_TARGET_AVX2 inline __m256i Interpolator_cubic(__m256i xm1, __m256i x0, __m256i x1, __m256i x2, __m256i f)
{
	return Interpolator_cubic_f(xm1, x0, x1, x2, f, _mm256_srli_epi64(f, 32), _mm256_srai_epi32(f, 31));
}

// Any step: one load per output, turned into columns half by half, as the
// SSE2 pass does (gathers are slow on many processors).
PLX_TARGET_AVX2 inline __m256i Interpolator_eight_far(int16_t const* table, __m256i idx_v, __m256i f)
{
	// Stored unaligned, yet g++ 12 gives this local a 32-byte slot: a kernel that inlines it realigns its frame.
	int32_t idx[8];
	_mm256_storeu_si256(reinterpret_cast<__m256i*>(idx), idx_v);
	// Read back from memory, one instruction per index, rather than taken
	// out of the vector lane by lane.
	__asm__("" : "+m"(idx));
	const __m256i r0 = Interpolator_load_pair(table, idx, 0);
	const __m256i r1 = Interpolator_load_pair(table, idx, 1);
	const __m256i r2 = Interpolator_load_pair(table, idx, 2);
	const __m256i r3 = Interpolator_load_pair(table, idx, 3);
	const __m256i u01 = _mm256_unpacklo_epi16(r0, r1);
	const __m256i u23 = _mm256_unpacklo_epi16(r2, r3);
	const __m256i lo = _mm256_unpacklo_epi32(u01, u23);   // x(-1) and x0 of the eight
	const __m256i hi = _mm256_unpackhi_epi32(u01, u23);   // x1 and x2
	return Interpolator_cubic(
		_mm256_srai_epi32(_mm256_unpacklo_epi16(lo, lo), 16),
		_mm256_srai_epi32(_mm256_unpackhi_epi16(lo, lo), 16),
		_mm256_srai_epi32(_mm256_unpacklo_epi16(hi, hi), 16),
		_mm256_srai_epi32(_mm256_unpackhi_epi16(hi, hi), 16),
		f
	);
}

// The integer parts and fractions of eight outputs, in order, from the
// positions of outputs 0, 1, 4, 5 (pos_a) and 2, 3, 6, 7 (pos_b) in 64-bit
// lanes: one shuffle each.
PLX_TARGET_AVX2 inline void Interpolator_split(__m256i pos_a, __m256i pos_b, __m256i& idx, __m256i& f)
{
	const __m256 pa = _mm256_castsi256_ps(pos_a);
	const __m256 pb = _mm256_castsi256_ps(pos_b);
	idx = _mm256_castps_si256(_mm256_shuffle_ps(pa, pb, _MM_SHUFFLE(3, 1, 3, 1)));
	f = _mm256_castps_si256(_mm256_shuffle_ps(pa, pb, _MM_SHUFFLE(2, 0, 2, 0)));
}

// Steps the near pass takes.
inline bool Interpolator_is_near(int64_t step)
{
	return uint64_t(step) <= (uint64_t(1) << 32);
}

// k step for 64-bit lanes of small k, modulo 2^64 as the scalar product.
PLX_TARGET_AVX2 inline __m256i Interpolator_mul_small(__m256i k, __m256i step_lo, __m256i step_hi)
{
	return _mm256_add_epi64(_mm256_mul_epu32(k, step_lo), _mm256_slli_epi64(_mm256_mul_epu32(k, step_hi), 32));
}

// The positions of outputs 0, 1, 4, 5 and 2, 3, 6, 7 from pos, in 64-bit lanes.
PLX_TARGET_AVX2 inline void Interpolator_start(int64_t pos, int64_t step, __m256i& pos_a, __m256i& pos_b)
{
	const __m256i step_lo = _mm256_set1_epi64x(step);
	const __m256i step_hi = _mm256_srli_epi64(step_lo, 32);
	const __m256i pos_v = _mm256_set1_epi64x(pos);
	pos_a = _mm256_add_epi64(pos_v, Interpolator_mul_small(_mm256_setr_epi64x(0, 1, 4, 5), step_lo, step_hi));
	pos_b = _mm256_add_epi64(pos_v, Interpolator_mul_small(_mm256_setr_epi64x(2, 3, 6, 7), step_lo, step_hi));
}

// A last, short pass from the positions of a pass: the lanes of clamp's
// indices, so that lanes past the real ones repeat the last real one and
// read nothing further.
PLX_TARGET_AVX2 inline __m256i Interpolator_last(int16_t const* table, __m256i pos_a, __m256i pos_b, __m256i clamp)
{
	__m256i idx;
	__m256i f;
	Interpolator_split(pos_a, pos_b, idx, f);
	return Interpolator_eight_far(
		table, _mm256_permutevar8x32_epi32(idx, clamp), _mm256_permutevar8x32_epi32(f, clamp)
	);
}

// A head of any step, for one pass of eight after the other.
class Interpolator_FarHead
{
public:
	PLX_TARGET_AVX2 Interpolator_FarHead(int64_t pos, int64_t step)
	{
		Interpolator_start(pos, step, _pos_a, _pos_b);
		_inc = _mm256_slli_epi64(_mm256_set1_epi64x(step), 3);
	}
	PLX_TARGET_AVX2 __m256i next(int16_t const* table)
	{
		__m256i idx;
		__m256i f;
		Interpolator_split(_pos_a, _pos_b, idx, f);
		_pos_a = _mm256_add_epi64(_pos_a, _inc);
		_pos_b = _mm256_add_epi64(_pos_b, _inc);
		return Interpolator_eight_far(table, idx, f);
	}
	PLX_TARGET_AVX2 __m256i last(int16_t const* table, __m256i clamp) const
	{
		return Interpolator_last(table, _pos_a, _pos_b, clamp);
	}

private:
	__m256i _pos_a;
	__m256i _pos_b;
	__m256i _inc;
};

// A pass of a near head (below) that does not span 7, the far way. Its
// step is taken through an empty asm: the compiler would otherwise make its
// loop-invariant part before every run of passes, though most never take it.
PLX_TARGET_AVX2 inline __m256i Interpolator_near_far(int16_t const* table, int64_t pos, int64_t step, __m256i f)
{
	__asm__ volatile("" : "+r"(step));
	__m256i pos_a;
	__m256i pos_b;
	__m256i idx;
	__m256i f_pos;
	Interpolator_start(pos, step, pos_a, pos_b);
	Interpolator_split(pos_a, pos_b, idx, f_pos);
	return Interpolator_eight_far(table, idx, f);
}

// A head of a step from 0 to 1 (Interpolator_is_near). No integer part is
// then more than one above the one before: where the eight span all 7, each
// is one above, and the eight outputs read 11 values in a row, one window of
// eight per neighbour, just what the loads per output would. Other passes
// take the far way. Lane 0's position is kept as a scalar, which tells the
// span from its fraction alone; the fractions move by the low half of eight
// steps modulo 2^32. Their odd lanes, as the products take them, are shifted
// out of them each pass: carried, they would hold registers that a loop of
// two heads lacks.
class Interpolator_NearHead
{
public:
	PLX_TARGET_AVX2 Interpolator_NearHead(int64_t pos, int64_t step)
	:	_pos(pos)
	,	_step(step)
	// The span is 7 where the fraction plus 7 steps reaches 7.
	,	_span_min(7 * ((int64_t(1) << 32) - step))
	,	_f_inc(_mm256_set1_epi32(int32_t(uint32_t(step) * 8u)))
	// The fractions are the low halves of pos + k step, made in 32-bit lanes.
	,	_f(_mm256_add_epi32(
			_mm256_set1_epi32(int32_t(uint32_t(pos))),
			_mm256_mullo_epi32(_mm256_set1_epi32(int32_t(uint32_t(step))), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))
		))
	{
	}
	PLX_TARGET_AVX2 __m256i next(int16_t const* table)
	{
		__m256i val;
		if (int64_t(uint32_t(_pos)) >= _span_min)
		{
			int16_t const* win = table + int32_t(_pos >> 32) - 1;
			__m256i x[4];
			for (int j = 0; j < 4; ++j)
			{
				x[j] = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<__m128i const*>(win + j)));
			}
			val = Interpolator_cubic_f(x[0], x[1], x[2], x[3], _f, _mm256_srli_epi64(_f, 32), _mm256_srai_epi32(_f, 31));
		}
		else
		{
			val = Interpolator_near_far(table, _pos, _step, _f);
		}
		_pos += _step * 8;
		_f = _mm256_add_epi32(_f, _f_inc);
		return val;
	}
	PLX_TARGET_AVX2 __m256i last(int16_t const* table, __m256i clamp) const
	{
		__m256i pos_a;
		__m256i pos_b;
		Interpolator_start(_pos, _step, pos_a, pos_b);
		return Interpolator_last(table, pos_a, pos_b, clamp);
	}

private:
	int64_t _pos;
	int64_t _step;
	int64_t _span_min;
	__m256i _f_inc;
	__m256i _f;
};

// Lane k takes lane min(k, n - 1): n real lanes, 1 to 7.
PLX_TARGET_AVX2 inline __m256i Interpolator_clamp(long n)
{
	return _mm256_min_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(int32_t(n - 1)));
}

// The lanes below n.
PLX_TARGET_AVX2 inline __m256i Interpolator_mask(long n)
{
	return _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(n)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// int32_t((int64_t(g) * v) >> 14) lane by lane, for gains that keep the
// product within 32 bits (Interpolator::CubicHermite::is_fade_in_range):
// the shifts agree then.
PLX_TARGET_AVX2 inline __m256i Interpolator_mul_q14(__m256i g, __m256i v)
{
	return _mm256_srai_epi32(_mm256_mullo_epi32(g, v), 14);
}

template <bool MIX>
PLX_TARGET_AVX2 inline void Interpolator_store(int32_t* dst, __m256i val)
{
	__m256i* dst_v = reinterpret_cast<__m256i*>(dst);
	if constexpr (MIX)
	{
		val = _mm256_add_epi32(_mm256_loadu_si256(dst_v), val);
	}
	_mm256_storeu_si256(dst_v, val);
}

// Only the lanes of mask are read and written: the buffer may end there.
template <bool MIX>
PLX_TARGET_AVX2 inline void Interpolator_store_masked(int32_t* dst, __m256i val, __m256i mask)
{
	if constexpr (MIX)
	{
		val = _mm256_add_epi32(_mm256_maskload_epi32(dst, mask), val);
	}
	_mm256_maskstore_epi32(dst, mask, val);
}

// The two heads' products in Q14, added; the gains move on by a pass.
PLX_TARGET_AVX2 inline __m256i Interpolator_fade_mix(__m256i v_in, __m256i& g_in, __m256i v_out, __m256i& g_out, __m256i g_inc)
{
	const __m256i sum = _mm256_add_epi32(Interpolator_mul_q14(g_in, v_in), Interpolator_mul_q14(g_out, v_out));
	g_in = _mm256_add_epi32(g_in, g_inc);
	g_out = _mm256_sub_epi32(g_out, g_inc);
	return sum;
}

// The two heads' plain passes of eight from sample i up to stop, a multiple
// of eight: heads and gains move on with them.
template <class H_IN, class H_OUT>
PLX_TARGET_AVX2 inline void Interpolator_fade_passes(
	int16_t const* table_in, H_IN& head_in, int16_t const* table_out, H_OUT& head_out, __m256i& gv_in, __m256i& gv_out,
	__m256i g_inc, int32_t* out_ptr, long& i, long stop
)
{
	for (; i < stop; i += 8)
	{
		const __m256i v_in = head_in.next(table_in);
		const __m256i v_out = head_out.next(table_out);
		Interpolator_store<false>(out_ptr + i, Interpolator_fade_mix(v_in, gv_in, v_out, gv_out, g_inc));
	}
}

// The two heads' frames from sample i, fewer than eight, to the block's end
// in a masked pass.
template <class H_IN, class H_OUT>
PLX_TARGET_AVX2 inline void Interpolator_fade_last(
	int16_t const* table_in, H_IN& head_in, int16_t const* table_out, H_OUT& head_out, __m256i gv_in, __m256i gv_out,
	__m256i g_inc, int32_t* out_ptr, long i, long nbr_spl
)
{
	if (i < nbr_spl)
	{
		const long rem = nbr_spl - i;
		const __m256i clamp = Interpolator_clamp(rem);
		const __m256i v_in = head_in.last(table_in, clamp);
		const __m256i v_out = head_out.last(table_out, clamp);
		Interpolator_store_masked<false>(
			out_ptr + i, Interpolator_fade_mix(v_in, gv_in, v_out, gv_out, g_inc), Interpolator_mask(rem)
		);
	}
}

// The two heads from sample i, on a pass of eight, to the block's end.
template <class H_IN, class H_OUT>
PLX_TARGET_AVX2 inline void Interpolator_fade_end(
	int16_t const* table_in, H_IN& head_in, int16_t const* table_out, H_OUT& head_out, __m256i gv_in, __m256i gv_out,
	__m256i g_inc, int32_t* out_ptr, long i, long nbr_spl
)
{
	Interpolator_fade_passes(table_in, head_in, table_out, head_out, gv_in, gv_out, g_inc, out_ptr, i, nbr_spl & ~7L);
	Interpolator_fade_last(table_in, head_in, table_out, head_out, gv_in, gv_out, g_inc, out_ptr, i, nbr_spl);
}

// The two heads side by side, each pass's products added before the store.
template <class H_IN, class H_OUT>
PLX_TARGET_AVX2 inline void Interpolator_fade_run(
	int16_t const* table_in, int64_t pos_in, int64_t step_in,
	int16_t const* table_out, int64_t pos_out, int64_t step_out,
	int32_t g_in, int32_t g_out, int32_t g_step, int32_t* out_ptr, long nbr_spl
)
{
	H_IN head_in(pos_in, step_in);
	H_OUT head_out(pos_out, step_out);
	const __m256i ramp = _mm256_mullo_epi32(_mm256_set1_epi32(g_step), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
	__m256i gv_in = _mm256_add_epi32(_mm256_set1_epi32(g_in), ramp);
	__m256i gv_out = _mm256_sub_epi32(_mm256_set1_epi32(g_out), ramp);
	const __m256i g_inc = _mm256_set1_epi32(int32_t(uint32_t(g_step) * 8u));
	Interpolator_fade_end(table_in, head_in, table_out, head_out, gv_in, gv_out, g_inc, out_ptr, 0, nbr_spl);
}

// The pass of eight from sample i holding a restart at its lane k (0 < k <
// 8): the head that goes on reads it as any other, the restarting one the
// far way, its lanes before k at its old positions (origin org_out) and the
// rest at its new ones (p_new at lane 0). Leaves gv_new_in and gv_new one
// pass on and head_out after the pass. Inlined whatever the caller's size: a
// call would take the heads and gains through memory.
template <class H>
[[gnu::always_inline]] PLX_TARGET_AVX2 inline void Interpolator_restart_pass(
	int16_t const* table, int64_t step, H& head_in, H& head_out, uint64_t org_out, int64_t p_new, long k, long i,
	__m256i gv_in, __m256i gv_out, __m256i& gv_new_in, __m256i& gv_new, __m256i g_inc, __m256i lane, int32_t* out_ptr,
	long nbr_spl
)
{
	const long rem = std::min(nbr_spl - i, 8L);
	const __m256i clamp = Interpolator_clamp(rem);
	const __m256i v_in = (rem == 8) ? head_in.next(table) : head_in.last(table, clamp);
	const uint64_t at = uint64_t(step) * uint64_t(i);
	__m256i a;
	__m256i b;
	__m256i old_a;
	__m256i old_b;
	Interpolator_start(int64_t(org_out + at), step, old_a, old_b);
	Interpolator_start(p_new, step, a, b);
	const __m256i k_before = _mm256_set1_epi64x(k);
	a = _mm256_blendv_epi8(a, old_a, _mm256_cmpgt_epi64(k_before, _mm256_setr_epi64x(0, 1, 4, 5)));
	b = _mm256_blendv_epi8(b, old_b, _mm256_cmpgt_epi64(k_before, _mm256_setr_epi64x(2, 3, 6, 7)));
	const __m256i v_out = Interpolator_last(table, a, b, clamp);
	const __m256i before = _mm256_cmpgt_epi32(_mm256_set1_epi32(int32_t(k)), lane);
	__m256i g_a = _mm256_blendv_epi8(gv_new_in, gv_in, before);
	__m256i g_b = _mm256_blendv_epi8(gv_new, gv_out, before);
	Interpolator_store_masked<false>(
		out_ptr + i, Interpolator_fade_mix(v_in, g_a, v_out, g_b, g_inc), Interpolator_mask(rem)
	);
	gv_new_in = _mm256_sub_epi32(gv_new_in, g_inc);
	gv_new = _mm256_add_epi32(gv_new, g_inc);
	const uint64_t pass = uint64_t(step) * 8u;
	head_out = H(int64_t(uint64_t(p_new) + pass), step);
}

// Interpolator_fade_run of two heads of one table and step where the out
// head restarts at sample r (0 < r < nbr_spl): from there it reads from
// pos_new fading in from g_new, while the in head carries on fading out from
// g_new_in. Sample by sample as two runs cut at r. The pass holding r reads
// the out head the far way, its lanes before r at its old positions and the
// rest at its new ones; no head is read where the two runs do not read it.
// Inlined into its one caller for the same reason.
template <class H>
[[gnu::always_inline]] PLX_TARGET_AVX2 inline void Interpolator_fade_run_restart(
	int16_t const* table, int64_t step, int64_t pos_in, int64_t pos_out, int64_t pos_new,
	int32_t g_in, int32_t g_out, int32_t g_new, int32_t g_new_in, int32_t g_step, long r, int32_t* out_ptr, long nbr_spl
)
{
	const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
	const __m256i ramp = _mm256_mullo_epi32(_mm256_set1_epi32(g_step), lane);
	__m256i g_inc = _mm256_set1_epi32(int32_t(uint32_t(g_step) * 8u));
	__m256i gv_in = _mm256_add_epi32(_mm256_set1_epi32(g_in), ramp);
	__m256i gv_out = _mm256_sub_epi32(_mm256_set1_epi32(g_out), ramp);
	H head_in(pos_in, step);
	H head_out(pos_out, step);
	long stop = r & ~7L;
	long i = 0;
	for (bool restart_flag = true; ; restart_flag = false)
	{
		Interpolator_fade_passes(table, head_in, table, head_out, gv_in, gv_out, g_inc, out_ptr, i, stop);
		if (! restart_flag)
		{
			break;
		}
		// Lane k of pass i is the restart: the gains and positions of both
		// from there.
		const long k = r - i;
		const int64_t p_new = int64_t(uint64_t(pos_new) - uint64_t(step) * uint64_t(k));
		const uint32_t k_step = uint32_t(k) * uint32_t(g_step);
		__m256i gv_new = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(g_new) - k_step)), ramp);
		__m256i gv_new_in = _mm256_sub_epi32(_mm256_set1_epi32(int32_t(uint32_t(g_new_in) + k_step)), ramp);
		if (k == 0)
		{
			head_out = H(p_new, step);
		}
		else
		{
			Interpolator_restart_pass(
				table, step, head_in, head_out, uint64_t(pos_out), p_new, k, i, gv_in, gv_out, gv_new_in, gv_new, g_inc, lane,
				out_ptr, nbr_spl
			);
			i += 8;
		}
		gv_in = gv_new_in;
		gv_out = gv_new;
		// The in head fades out from here, the restarted one in.
		g_inc = _mm256_sub_epi32(_mm256_setzero_si256(), g_inc);
		stop = nbr_spl & ~7L;
	}
	Interpolator_fade_last(table, head_in, table, head_out, gv_in, gv_out, g_inc, out_ptr, i, nbr_spl);
}

// A restart of Interpolator_fade_run_restarts: at sample _at the head that
// fades out starts again from _pos at gain _gain, fading in, and the other
// carries on fading out from _gain_other.
struct Interpolator_Restart
{
	long _at;
	int64_t _pos;
	int32_t _gain;
	int32_t _gain_other;
};

// Interpolator_fade_run_restart through nbr_rs restarts, sample by sample as
// the runs cut at them. Each restart lies inside the block (0 < _at <
// nbr_spl for the first) and in a later pass of eight than the one before,
// unless that one starts its pass. The pass holding a restart reads the
// restarting head the far way, its lanes before it at its old positions and
// the rest at its new ones; no head is read where the runs do not read it.
// After a restart the restarted head is the in head.
template <class H>
PLX_TARGET_AVX2 inline void Interpolator_fade_run_restarts(
	int16_t const* table, int64_t step, int64_t pos_in, int64_t pos_out, int32_t g_in, int32_t g_out, int32_t g_step,
	Interpolator_Restart const rs_arr[], int nbr_rs, int32_t* out_ptr, long nbr_spl
)
{
	const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
	const __m256i ramp = _mm256_mullo_epi32(_mm256_set1_epi32(g_step), lane);
	const __m256i g_inc = _mm256_set1_epi32(int32_t(uint32_t(g_step) * 8u));
	__m256i gv_in = _mm256_add_epi32(_mm256_set1_epi32(g_in), ramp);
	__m256i gv_out = _mm256_sub_epi32(_mm256_set1_epi32(g_out), ramp);
	// Each head's position at sample n is its origin plus n steps.
	uint64_t org_in = uint64_t(pos_in);
	uint64_t org_out = uint64_t(pos_out);
	H head_in(pos_in, step);
	H head_out(pos_out, step);
	long i = 0;
	for (int n = 0; n < nbr_rs; ++n)
	{
		Interpolator_Restart const& rs = rs_arr[n];
		const long r = rs._at;
		Interpolator_fade_passes(table, head_in, table, head_out, gv_in, gv_out, g_inc, out_ptr, i, r & ~7L);
		// Lane k of pass i is the restart: the gains and positions of both
		// from there.
		const long k = r - i;
		const uint64_t at = uint64_t(step) * uint64_t(i);
		const uint64_t org_new = uint64_t(rs._pos) - uint64_t(step) * uint64_t(r);
		const int64_t p_new = int64_t(org_new + at);
		const uint32_t k_step = uint32_t(k) * uint32_t(g_step);
		__m256i gv_new = _mm256_add_epi32(_mm256_set1_epi32(int32_t(uint32_t(rs._gain) - k_step)), ramp);
		__m256i gv_new_in = _mm256_sub_epi32(_mm256_set1_epi32(int32_t(uint32_t(rs._gain_other) + k_step)), ramp);
		if (k == 0)
		{
			head_out = H(p_new, step);
		}
		else
		{
			Interpolator_restart_pass(
				table, step, head_in, head_out, org_out, p_new, k, i, gv_in, gv_out, gv_new_in, gv_new, g_inc, lane, out_ptr,
				nbr_spl
			);
			i += 8;
		}
		// The restarted head fades in from here, the other out.
		std::swap(head_in, head_out);
		gv_in = gv_new;
		gv_out = gv_new_in;
		org_out = org_in;
		org_in = org_new;
	}
	Interpolator_fade_end(table, head_in, table, head_out, gv_in, gv_out, g_inc, out_ptr, i, nbr_spl);
}

}  // namespace dsp

#endif
