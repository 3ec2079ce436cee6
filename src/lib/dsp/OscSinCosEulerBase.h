#pragma once

#include "dsp/KernelIsa.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

namespace dsp
{

// Quadrature oscillator: a unit phasor rotated by a fixed angle once per sample, four
// multiplications and two additions instead of sin and cos. Rounding makes its
// length drift slowly: normalize() once per block of up to a few hundred samples.
// A default phasor stands still at phase 0.
class OscSinCosEulerBase
{
public:
	virtual ~OscSinCosEulerBase() = default;

	float get_cos() const { return _cos; }
	float get_sin() const { return _sin; }
	float get_step_cos() const { return _step_cos; }
	float get_step_sin() const { return _step_sin; }

	void step()
	{
		const float c = _cos * _step_cos - _sin * _step_sin;
		const float s = _cos * _step_sin + _sin * _step_cos;
		_cos = c;
		_sin = s;
	}

	// The sines of nbr_spl steps into dst, the current one first, leaving the
	// phasor as nbr_spl calls of step() would. Four phasors a step apart turn
	// by four steps at once: the rounding differs from step() by below 1e-6 in
	// a block and in pitch; normalize() after each block as with step().
	void process_block_sin(float* dst, long nbr_spl);
	// The same with the four-step rotation given (compute_step_4 of this
	// phasor's step), for owners that keep it from one block to the next.
	// Inline: its owner calls it once per short block, where the call and the
	// lanes' set-up through memory cost about as much as the block.
	[[gnu::always_inline]] void process_block_sin(float* dst, long nbr_spl, float cos_4, float sin_4)
	{
		long pos = 0;
		if (nbr_spl >= 4)
		{
#if defined(__x86_64__)
			if (KernelIsa::is_avx2())
			{
				process_block_sin_avx2(dst, nbr_spl, cos_4, sin_4);
				return;
			}
#endif
			// Lanes k hold the phasor k steps ahead; each pass turns all by four.
			// The lanes' single steps turn (cos, sin) pairs, the products and
			// sums those of step(): a negated product added is the difference.
			const __m128 step_c = _mm_set1_ps(_step_cos);
			const __m128 step_s = _mm_setr_ps(-_step_sin, _step_sin, -_step_sin, _step_sin);
			const auto turn = [step_c, step_s] (__m128 v)
			{
				const __m128 swapped = _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1));
				return _mm_add_ps(_mm_mul_ps(v, step_c), _mm_mul_ps(swapped, step_s));
			};
			const __m128 p0 = _mm_setr_ps(_cos, _sin, 0, 0);
			const __m128 p1 = turn(p0);
			const __m128 p2 = turn(p1);
			const __m128 p3 = turn(p2);
			const __m128 p01 = _mm_unpacklo_ps(p0, p1);
			const __m128 p23 = _mm_unpacklo_ps(p2, p3);
			const __m128 sc = _mm_set1_ps(cos_4);
			const __m128 ss = _mm_set1_ps(sin_4);
			__m128 c = _mm_movelh_ps(p01, p23);
			__m128 s = _mm_movehl_ps(p23, p01);
			for (; pos + 4 <= nbr_spl; pos += 4)
			{
				_mm_storeu_ps(dst + pos, s);
				const __m128 c_new = _mm_sub_ps(_mm_mul_ps(c, sc), _mm_mul_ps(s, ss));
				s = _mm_add_ps(_mm_mul_ps(c, ss), _mm_mul_ps(s, sc));
				c = c_new;
			}
			_cos = _mm_cvtss_f32(c);
			_sin = _mm_cvtss_f32(s);
		}
		for (; pos < nbr_spl; ++pos)
		{
			dst[pos] = _sin;
			step();
		}
	}
	// Phasors side by side, one a lane of each vector: take() copies a
	// phasor and its four-step rotation (compute_step_4) into its lane,
	// give() copies the lane back. The lanes no phasor took stand still at
	// phase 0 or turn on as they were.
	static constexpr int LANES = 8;
	class Lanes
	{
	public:
		Lanes()
		{
			std::fill(_cos, _cos + LANES, 1.0f);
			std::fill(_step_cos, _step_cos + LANES, 1.0f);
			std::fill(_cos_4, _cos_4 + LANES, 1.0f);
		}
		void take(int lane, OscSinCosEulerBase const& osc, float cos_4, float sin_4)
		{
			take_phasor(lane, osc);
			_cos_4[lane] = cos_4;
			_sin_4[lane] = sin_4;
		}
		// take() but for the four-step rotation, which the owner sets.
		void take_phasor(int lane, OscSinCosEulerBase const& osc)
		{
			_cos[lane] = osc._cos;
			_sin[lane] = osc._sin;
			_step_cos[lane] = osc._step_cos;
			_step_sin[lane] = osc._step_sin;
		}
		// take_phasor of every lane, one phasor a lane: each phasor's four
		// floats in one load, four lanes turned into columns at a time.
		void take_phasors(OscSinCosEulerBase const* const osc_arr[LANES])
		{
			for (int h = 0; h < LANES; h += 4)
			{
				__m128 r0 = _mm_loadu_ps(&osc_arr[h]->_cos);
				__m128 r1 = _mm_loadu_ps(&osc_arr[h + 1]->_cos);
				__m128 r2 = _mm_loadu_ps(&osc_arr[h + 2]->_cos);
				__m128 r3 = _mm_loadu_ps(&osc_arr[h + 3]->_cos);
				_MM_TRANSPOSE4_PS(r0, r1, r2, r3);
				_mm_store_ps(_cos + h, r0);
				_mm_store_ps(_sin + h, r1);
				_mm_store_ps(_step_cos + h, r2);
				_mm_store_ps(_step_sin + h, r3);
			}
		}
		void give(int lane, OscSinCosEulerBase& osc) const
		{
			osc._cos = _cos[lane];
			osc._sin = _sin[lane];
		}

		alignas(32) float _cos[LANES];
		alignas(32) float _sin[LANES] = {};
		alignas(32) float _step_cos[LANES];
		alignas(32) float _step_sin[LANES] = {};
		alignas(32) float _cos_4[LANES];
		alignas(32) float _sin_4[LANES] = {};
	};
	// process_block_sin, then get_sin() and normalize(), of every lane's
	// phasor, with AVX2 only: dst receives nbr_spl + 1 rows of LANES, row i
	// the lanes' sines after i steps; nbr_spl a multiple of 4. The same bits
	// as one phasor after another.
	static void process_blocks_sin_lanes(Lanes& lanes, float dst[], long nbr_spl);
	// The rotation by four steps: the step's fourth power in double, rounded once.
	static void compute_step_4(float step_cos, float step_sin, float& cos_4, float& sin_4);

	void normalize()
	{
		const float g = 1 / std::sqrt(_cos * _cos + _sin * _sin);
		_cos *= g;
		_sin *= g;
	}

	// Rotation per sample, in radians.
	void set_step(double angle)
	{
		_step_cos = float(std::cos(angle));
		_step_sin = float(std::sin(angle));
	}

	void clear_buffers()
	{
		_cos = 1;
		_sin = 0;
	}

	void set_cos_sin(float c, float s)
	{
		_cos = c;
		_sin = s;
	}

private:
#if defined(__x86_64__)
	PLX_TARGET_AVX2 static void process_blocks_sin_lanes_avx2(Lanes& lanes, float dst[], long nbr_spl);
	// process_block_sin of four samples or more, the same operations in the
	// three-operand forms, which need no copies, and two passes a turn of
	// its loop.
	PLX_TARGET_AVX2 void process_block_sin_avx2(float* dst, long nbr_spl, float cos_4, float sin_4);
#endif

	// In this order, side by side: Lanes::take_phasors loads them whole.
	float _cos = 1;
	float _sin = 0;
	float _step_cos = 1;
	float _step_sin = 0;
};

}  // namespace dsp
