#include "dsp/EnvRCSection.h"

#include "dsp/pow_int.h"

#include <algorithm>
#include <cmath>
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

void EnvRCSection::set_val(float val)
{
	aim(val);
	compute_len();
}

void EnvRCSection::setup(float target, float coef, float precision)
{
	const float val = get_val();
	_target = target;
	_coef = coef;
	_precision = precision;
	aim(val);
	compute_len();
}

void EnvRCSection::setup(float target, float coef, float precision, long nbr_spl)
{
	const float val = get_val();
	_target = target;
	_coef = coef;
	_precision = precision;
	aim(val);
	_nbr_spl_left = nbr_spl;
}

void EnvRCSection::setup_and_set_val(float target, float coef, float precision, float val)
{
	_target = target;
	_coef = coef;
	_precision = precision;
	set_val(val);
}

void EnvRCSection::skip_block(long nbr_spl)
{
	if (_nbr_spl_left <= nbr_spl)
	{
		_state = _target - _offset;
		_state_lo = 0;
		_nbr_spl_left = 0;
	}
	else
	{
		if (_coef != 1.0f)
		{
			_state = float(get_state() * double(pow_int(_coef, nbr_spl)));
			_state_lo = 0;
		}
		_nbr_spl_left -= nbr_spl;
	}
}

namespace
{

struct OutSet
{
	static void one(float& d, float v) { d = v; }
#if defined(__SSE2__)
	static void four(float* d, __m128 v) { _mm_storeu_ps(d, v); }
#endif
};

struct OutMul
{
	static void one(float& d, float v) { d *= v; }
#if defined(__SSE2__)
	static void four(float* d, __m128 v) { _mm_storeu_ps(d, _mm_mul_ps(_mm_loadu_ps(d), v)); }
#endif
};

}  // namespace

void EnvRCSection::process_block(float data[], long nbr_spl, bool carry_flag)
{
	run_block<OutSet>(data, nbr_spl, carry_flag);
}

void EnvRCSection::process_block_mul(float data[], long nbr_spl, bool carry_flag)
{
	run_block<OutMul>(data, nbr_spl, carry_flag);
}

double EnvRCSection::render_decay(float dst[], long nbr_spl, double state, double offset, double coef)
{
	return run_decay<OutSet>(dst, nbr_spl, state, offset, coef);
}

double EnvRCSection::render_decay_mul(float dst[], long nbr_spl, double state, double offset, double coef)
{
	return run_decay<OutMul>(dst, nbr_spl, state, offset, coef);
}

// The products stay a chain of scalar products, one per sample (paired up
// they would lengthen the chain); only the offset, the rounding to float and
// the stores go four samples at a time. Lane by lane these are the same
// operations, so the bits do not depend on the grouping.
template <class F>
double EnvRCSection::run_decay(float dst[], long nbr_spl, double state, double offset, double coef)
{
	if (KernelIsa::is_avx2() && nbr_spl >= 8)
	{
		return run_decay_avx2<F>(dst, nbr_spl, state, offset, coef);
	}
	long i = 0;
#if defined(__SSE2__)
	const __m128d off = _mm_set1_pd(offset);
	const __m128d c = _mm_set_sd(coef);
	__m128d s0 = _mm_set_sd(state);
	for (; i + 4 <= nbr_spl; i += 4)
	{
		const __m128d s1 = _mm_mul_sd(s0, c);
		const __m128d s2 = _mm_mul_sd(s1, c);
		const __m128d s3 = _mm_mul_sd(s2, c);
		const __m128 lo = _mm_cvtpd_ps(_mm_add_pd(_mm_unpacklo_pd(s0, s1), off));
		const __m128 hi = _mm_cvtpd_ps(_mm_add_pd(_mm_unpacklo_pd(s2, s3), off));
		F::four(dst + i, _mm_movelh_ps(lo, hi));
		s0 = _mm_mul_sd(s3, c);
	}
	state = _mm_cvtsd_f64(s0);
#endif
	for (; i < nbr_spl; ++i)
	{
		F::one(dst[i], float(state + offset));
		state *= coef;
	}
	return state;
}

template <class F>
double EnvRCSection::run_decay_avx2(float dst[], long nbr_spl, double state, double offset, double coef)
{
#if defined(__x86_64__)
	const __m256d off = _mm256_set1_pd(offset);
	const __m128d c = _mm_set_sd(coef);
	__m128d s0 = _mm_set_sd(state);
	const long end_8 = nbr_spl & ~7L;
	for (long i = 0; i < end_8; i += 8)
	{
		const __m128d s1 = _mm_mul_sd(s0, c);
		const __m128d s2 = _mm_mul_sd(s1, c);
		const __m128d s3 = _mm_mul_sd(s2, c);
		const __m128d s4 = _mm_mul_sd(s3, c);
		const __m128d s5 = _mm_mul_sd(s4, c);
		const __m128d s6 = _mm_mul_sd(s5, c);
		const __m128d s7 = _mm_mul_sd(s6, c);
		const __m256d v0 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_unpacklo_pd(s0, s1)), _mm_unpacklo_pd(s2, s3), 1);
		const __m256d v1 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_unpacklo_pd(s4, s5)), _mm_unpacklo_pd(s6, s7), 1);
		F::four(dst + i, _mm256_cvtpd_ps(_mm256_add_pd(v0, off)));
		F::four(dst + i + 4, _mm256_cvtpd_ps(_mm256_add_pd(v1, off)));
		s0 = _mm_mul_sd(s7, c);
	}
	state = _mm_cvtsd_f64(s0);
	return run_decay<F>(dst + end_8, nbr_spl - end_8, state, offset, coef);
#else
	return run_decay<F>(dst, nbr_spl, state, offset, coef);
#endif
}

void EnvRCSection::process_block_lanes(EnvRCSection* const sec_arr[], float* const data_arr[], int nbr, long nbr_spl, bool carry_flag)
{
	if (KernelIsa::is_avx2() && nbr > 1)
	{
		process_block_lanes_avx2(sec_arr, data_arr, nbr, nbr_spl, carry_flag);
		return;
	}
	for (int k = 0; k < nbr; ++k)
	{
		sec_arr[k]->process_block(data_arr[k], nbr_spl, carry_flag);
	}
}

// Each lane the scalar chain in double, one product per sample; four frames
// of the four lanes turned into four rows of one lane each. Lanes from nbr on
// run on 0 and are never stored.
void EnvRCSection::process_block_lanes_avx2(EnvRCSection* const sec_arr[], float* const data_arr[], int nbr, long nbr_spl, bool carry_flag)
{
#if defined(__x86_64__)
	nbr = std::min(nbr, LANES);
	if (nbr_spl <= 0)
	{
		return;
	}
	static_assert(std::is_standard_layout_v<EnvRCSection> && offsetof(EnvRCSection, _state) == 0);
	static_assert(offsetof(EnvRCSection, _coef) == 3 * sizeof(float) && offsetof(EnvRCSection, _offset) == 4 * sizeof(float));
	static_assert(offsetof(EnvRCSection, _state_lo) == 5 * sizeof(float));
	// The second load reads eight floats from the start: they must lie in the object.
	static_assert(sizeof(EnvRCSection) >= 8 * sizeof(float));
	// Each lane's state, precision, target and coefficient in one load, its
	// offset in the next; lanes from nbr on take lane 0's.
	__m128 a[LANES];
	__m128 b[LANES];
	for (int k = 0; k < LANES; ++k)
	{
		const float* p = reinterpret_cast<const float*>(sec_arr[(k < nbr) ? k : 0]);
		a[k] = _mm_loadu_ps(p);
		b[k] = _mm_loadu_ps(p + 4);
	}
	const __m128 a01 = _mm_unpacklo_ps(a[0], a[1]);
	const __m128 a23 = _mm_unpacklo_ps(a[2], a[3]);
	const __m128 c01 = _mm_unpackhi_ps(a[0], a[1]);
	const __m128 c23 = _mm_unpackhi_ps(a[2], a[3]);
	const __m128 o01 = _mm_unpacklo_ps(b[0], b[1]);
	const __m128 o23 = _mm_unpacklo_ps(b[2], b[3]);
	__m256d s = _mm256_add_pd(_mm256_cvtps_pd(_mm_movelh_ps(a01, a23)),
		_mm256_setr_pd(sec_arr[0]->_state_lo, sec_arr[(1 < nbr) ? 1 : 0]->_state_lo,
			sec_arr[(2 < nbr) ? 2 : 0]->_state_lo, sec_arr[(3 < nbr) ? 3 : 0]->_state_lo));
	const __m256d o = _mm256_cvtps_pd(_mm_movelh_ps(o01, o23));
	const __m256d c = _mm256_cvtps_pd(_mm_movehl_ps(c23, c01));
	// Rows of the unused lanes go to a sink, rewritten at each pass.
	alignas(16) float sink[4];
	float* row_arr[LANES];
	long step_arr[LANES];
	for (int k = 0; k < LANES; ++k)
	{
		row_arr[k] = (k < nbr) ? data_arr[k] : sink;
		step_arr[k] = (k < nbr) ? 4 : 0;
	}
	long i = 0;
	for (; i + 4 <= nbr_spl; i += 4)
	{
		__m128 r[4];
		for (int t = 0; t < 4; ++t)
		{
			r[t] = _mm256_cvtpd_ps(_mm256_add_pd(s, o));
			s = _mm256_mul_pd(s, c);
		}
		_MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
		for (int k = 0; k < LANES; ++k)
		{
			_mm_storeu_ps(row_arr[k], r[k]);
			row_arr[k] += step_arr[k];
		}
	}
	for (; i < nbr_spl; ++i)
	{
		alignas(16) float f[LANES];
		_mm_store_ps(f, _mm256_cvtpd_ps(_mm256_add_pd(s, o)));
		s = _mm256_mul_pd(s, c);
		for (int k = 0; k < nbr; ++k)
		{
			data_arr[k][i] = f[k];
		}
	}
	alignas(32) double st[LANES];
	_mm256_store_pd(st, s);
	for (int k = 0; k < nbr; ++k)
	{
		sec_arr[k]->end_block(st[k], nbr_spl, carry_flag);
	}
#else
	for (int k = 0; k < nbr; ++k)
	{
		sec_arr[k]->process_block(data_arr[k], nbr_spl, carry_flag);
	}
#endif
}

// The running part in double precision; after the end, the final value.
template <class F>
void EnvRCSection::run_block(float data[], long nbr_spl, bool carry_flag)
{
	const long k = long(std::min<int64_t>(_nbr_spl_left, nbr_spl));
	if (k > 0)
	{
		keep_state(run_decay<F>(data, k, get_state(), _offset, _coef), carry_flag);
		_nbr_spl_left -= k;
	}
	const float last = _state + _offset;
	for (long i = std::max(k, 0L); i < nbr_spl; ++i)
	{
		F::one(data[i], last);
	}
}

// Puts the asymptote _precision beyond the target, on the far side from val; a start
// already within the precision (and 0.05) of the target sits on it.
void EnvRCSection::aim(float val)
{
	_state_lo = 0;
	_offset = _target;
	const float d = val - _target;
	const float ad = std::fabs(d);
	if (ad <= 0.05f && ad <= _precision)
	{
		_state = 0;
	}
	else
	{
		_offset = (d > 0) ? _target - _precision : _target + _precision;
		_state = val - _offset;
	}
}

// Samples until |_state| has shrunk to the precision.
void EnvRCSection::compute_len()
{
	if (_coef >= 1.0f)
	{
		_nbr_spl_left = NEVER;
	}
	else if (_state == 0)
	{
		_nbr_spl_left = 0;
	}
	else
	{
		const double len = std::ceil(
			std::log(double(_precision) / std::fabs(double(_state))) / double(std::log(_coef)));
		// The count is a 32-bit integer; saturate instead of overflowing.
		const double lim = 2147483647.0;
		const double c = std::isnan(len) ? 0.0 : std::clamp(len, -lim, lim);
		_nbr_spl_left = int32_t(c);
	}
}

}  // namespace dsp
