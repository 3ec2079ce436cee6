#include "dsp/Biquad.h"

#include "dsp/Biquad2chStep.h"
#include "dsp/EnvFollowerBase.h"
#include "dsp/dsp_def.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace dsp
{

namespace
{

// Each variant decides what becomes of the raw output y: the value returned is
// both the stored output history and what write() puts into dst.
struct VarPlain
{
	static constexpr bool ND = false;
	// Output is the raw y, stored: the feed-forward sums may go in vectors.
	static constexpr bool PLAIN = true;
	float shape(float y) { return y; }
	void write(float& d, float y) { d = y; }
};

struct VarMix
{
	static constexpr bool ND = false;
	static constexpr bool PLAIN = false;
	float shape(float y) { return y; }
	void write(float& d, float y) { d += y; }
};

struct VarNd : VarPlain
{
	static constexpr bool ND = true;
	static constexpr bool PLAIN = false;
};

struct VarClip
{
	static constexpr bool ND = false;
	static constexpr bool PLAIN = false;
	float _c6;   // 6 c^2
	float shape(float y) { return y * (1 - y * y / _c6); }
	void write(float& d, float y) { d = y; }
};

struct VarLimit
{
	static constexpr bool ND = false;
	static constexpr bool PLAIN = false;
	EnvFollowerBase& _env_ref;
	float _lvl_mul;
	float shape(float y)
	{
		const float d = std::fabs(_lvl_mul * y) - _env_ref._env;
		_env_ref._env += d * ((d > 0) ? _env_ref._coef_atk : _env_ref._coef_rls);
		if (_env_ref._env > 1)
		{
			y /= _env_ref._env;
		}
		return y;
	}
	void write(float& d, float y) { d = y; }
};

}  // namespace

void Biquad::set_z_eq(const float b[3], const float a[3])
{
	std::copy_n(b, 3, _b);
	std::copy_n(a, 3, _a);
}

void Biquad::get_z_eq(float b[3], float a[3]) const
{
	std::copy_n(_b, 3, b);
	std::copy_n(_a, 3, a);
}

void Biquad::clear_buffers()
{
	_mem_x[0] = 0;
	_mem_x[1] = 0;
	_mem_y[0] = 0;
	_mem_y[1] = 0;
	_mem_pos = 0;
}

void Biquad::set_mem_dc(float val)
{
	_mem_x[0] = val;
	_mem_x[1] = val;
}

bool Biquad::check_denormal() const
{
	return !is_denormal(_mem_y[0]) && !is_denormal(_mem_y[1]);
}

void Biquad::kill_denormal()
{
	for (float& y : _mem_y)
	{
		if (is_denormal(y))
		{
			y = 0;
		}
	}
}

// One single step to realign the ring when slot 1 is the newer one, then pairs
// with slot 0 newer, then one single step for an odd last sample. The sums are
// grouped the same way in every path so the result never depends on the split.
template <class V>
void Biquad::process_block_tpl(float dst[], const float src[], long nbr_spl, V& variant)
{
	if (nbr_spl <= 0)
	{
		return;
	}

	const float b0 = _b[0];
	const float b1 = _b[1];
	const float b2 = _b[2];
	const float a1 = _a[1];
	const float a2 = _a[2];
	long pos = 0;

	if (_mem_pos == 1)
	{
		const float x = src[0];
		const float y = variant.shape(b0 * x + (b1 * _mem_x[1] + b2 * _mem_x[0]) - (a1 * _mem_y[1] + a2 * _mem_y[0]));
		variant.write(dst[0], y);
		_mem_x[0] = x;
		_mem_y[0] = y;
		_mem_pos = 0;
		pos = 1;
	}

	float x1 = _mem_x[0];
	float x2 = _mem_x[1];
	float y1 = _mem_y[0];
	float y2 = _mem_y[1];
#if defined(__SSE2__)
	if constexpr (V::PLAIN)
	{
		pos = run_plain_4(dst, src, pos, nbr_spl, x1, x2, y1, y2);
	}
#endif
	const long end_pair = pos + ((nbr_spl - pos) & ~1L);
	for (; pos < end_pair; pos += 2)
	{
		const float xa = src[pos];
		const float xb = src[pos + 1];
		float ffa = b0 * xa;
		if constexpr (V::ND)
		{
			ffa += ANTI_DENORMAL;
		}
		const float ya = variant.shape(ffa + (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2));
		variant.write(dst[pos], ya);
		const float yb = variant.shape(b0 * xb + (b1 * xa + b2 * x1) - (a1 * ya + a2 * y1));
		variant.write(dst[pos + 1], yb);
		x2 = xa;
		x1 = xb;
		y2 = ya;
		y1 = yb;
	}
	_mem_x[0] = x1;
	_mem_x[1] = x2;
	_mem_y[0] = y1;
	_mem_y[1] = y2;

	if (pos < nbr_spl)
	{
		const float x = src[pos];
		const float y = variant.shape(b0 * x + (b1 * x1 + b2 * x2) - (a1 * y1 + a2 * y2));
		variant.write(dst[pos], y);
		_mem_x[1] = x;
		_mem_y[1] = y;
		_mem_pos = 1;
	}
}

#if defined(__SSE2__)
// Four samples per pass from pos on: their feed-forward sums in one vector,
// the feedback sample by sample, each in the order of the pair loop.
// Answers where it stopped; the histories follow.
inline __attribute__((always_inline))
long Biquad::run_plain_4_body(float dst[], const float src[], long pos, long nbr_spl, float& x1, float& x2, float& y1, float& y2) const
{
	const __m128 b0 = _mm_set1_ps(_b[0]);
	const __m128 b1 = _mm_set1_ps(_b[1]);
	const __m128 b2 = _mm_set1_ps(_b[2]);
	const float a1 = _a[1];
	const float a2 = _a[2];
	// x(n-2), x(n-1) of the pass's first sample in the upper lanes.
	__m128 prev = _mm_setr_ps(0, 0, x2, x1);
	float ym1 = y1;
	float ym2 = y2;
	for (; pos + 4 <= nbr_spl; pos += 4)
	{
		const __m128 x = _mm_loadu_ps(src + pos);
		const __m128 xm2 = _mm_shuffle_ps(prev, x, _MM_SHUFFLE(1, 0, 3, 2));
		const __m128 xm1 = _mm_shuffle_ps(xm2, x, _MM_SHUFFLE(2, 1, 2, 1));
		const __m128 ff = _mm_add_ps(_mm_mul_ps(b0, x), _mm_add_ps(_mm_mul_ps(b1, xm1), _mm_mul_ps(b2, xm2)));
		const float ya = _mm_cvtss_f32(ff) - (a1 * ym1 + a2 * ym2);
		const float yb = _mm_cvtss_f32(_mm_shuffle_ps(ff, ff, _MM_SHUFFLE(1, 1, 1, 1))) - (a1 * ya + a2 * ym1);
		const float yc = _mm_cvtss_f32(_mm_movehl_ps(ff, ff)) - (a1 * yb + a2 * ya);
		const float yd = _mm_cvtss_f32(_mm_shuffle_ps(ff, ff, _MM_SHUFFLE(3, 3, 3, 3))) - (a1 * yc + a2 * yb);
		// Stored one by one: gathering them into a vector costs more.
		dst[pos] = ya;
		dst[pos + 1] = yb;
		dst[pos + 2] = yc;
		dst[pos + 3] = yd;
		prev = x;
		ym2 = yc;
		ym1 = yd;
	}
	x2 = _mm_cvtss_f32(_mm_movehl_ps(prev, prev));
	x1 = _mm_cvtss_f32(_mm_shuffle_ps(prev, prev, _MM_SHUFFLE(3, 3, 3, 3)));
	y1 = ym1;
	y2 = ym2;
	return pos;
}

// Inline into the one-filter path: bands run it on short blocks.
inline __attribute__((always_inline))
long Biquad::run_plain_4(float dst[], const float src[], long pos, long nbr_spl, float& x1, float& x2, float& y1, float& y2) const
{
	if (nbr_spl - pos < 4)
	{
		return pos;
	}
	if (KernelIsa::is_avx2())
	{
		return run_plain_4_avx2(dst, src, pos, nbr_spl, x1, x2, y1, y2);
	}
	return run_plain_4_body(dst, src, pos, nbr_spl, x1, x2, y1, y2);
}

long Biquad::run_plain_4_avx2(float dst[], const float src[], long pos, long nbr_spl, float& x1, float& x2, float& y1, float& y2) const
{
	return run_plain_4_body(dst, src, pos, nbr_spl, x1, x2, y1, y2);
}
#endif

void Biquad::process_block(float dst[], const float src[], long nbr_spl)
{
	VarPlain v;
	process_block_tpl(dst, src, nbr_spl, v);
}

void Biquad::process_block(float data[], long nbr_spl)
{
	process_block(data, data, nbr_spl);
}

// Lane 0 is f0, lane 1 is f1; the sums are grouped as in the one-filter paths
// and nothing is contracted, so each lane gives the scalar result.
// Four samples per pass: both inputs interleaved into two vectors of two
// frames each, so the feed-forward sums of four frames take two vector passes
// and only the feedback runs frame by frame.
void Biquad::process_block_2ch(Biquad& f0, float data0[], Biquad& f1, float data1[], long nbr_spl)
{
	if (KernelIsa::is_avx2())
	{
		process_block_2ch_avx2(f0, data0, f1, data1, nbr_spl);
	}
	else
	{
		run_2ch(f0, data0, f1, data1, nbr_spl);
	}
}

void Biquad::process_block_lanes(Biquad* const f_arr[], float* const data_arr[], int nbr, long nbr_spl)
{
	if (KernelIsa::is_avx2() && nbr > 2)
	{
		process_block_lanes_avx2(f_arr, data_arr, nbr, nbr_spl);
		return;
	}
	int k = 0;
	for (; k + 1 < nbr; k += 2)
	{
		process_block_2ch(*f_arr[k], data_arr[k], *f_arr[k + 1], data_arr[k + 1], nbr_spl);
	}
	if (k < nbr)
	{
		f_arr[k]->process_block(data_arr[k], nbr_spl);
	}
}

void Biquad::process_block_lanes(LaneState& st, float* const data_arr[], int nbr, long nbr_spl)
{
	if (KernelIsa::is_avx2())
	{
		process_block_lanes_avx2(st, data_arr, nbr, nbr_spl);
		return;
	}
	process_block_lanes_each(st, data_arr, nbr, nbr_spl);
}

void Biquad::process_block_lanes_each(LaneState& st, float* const data_arr[], int nbr, long nbr_spl)
{
	for (int k = 0; k < std::min(nbr, MAX_LANES); ++k)
	{
		Biquad f;
		f._b[0] = st._b0[k];
		f._b[1] = st._b1[k];
		f._b[2] = st._b2[k];
		f._a[1] = st._a1[k];
		f._a[2] = st._a2[k];
		f.set_hist(st._x1[k], st._x2[k], st._y1[k], st._y2[k]);
		f.process_block(data_arr[k], nbr_spl);
		f.get_hist(st._x1[k], st._x2[k], st._y1[k], st._y2[k]);
	}
}

Biquad::LaneState::LaneState()
{
	for (int k = 0; k < MAX_LANES; ++k)
	{
		park(k);
	}
}

void Biquad::LaneState::put(int k, Biquad const& f)
{
	put_eq(k, f);
	f.get_hist(_x1[k], _x2[k], _y1[k], _y2[k]);
}

void Biquad::LaneState::take(int k, Biquad& f)
{
	f.set_hist(_x1[k], _x2[k], _y1[k], _y2[k]);
	park(k);
}

void Biquad::LaneState::park(int k)
{
	_b0[k] = 1;
	_b1[k] = 0;
	_b2[k] = 0;
	_a1[k] = 0;
	_a2[k] = 0;
	_x1[k] = 0;
	_x2[k] = 0;
	_y1[k] = 0;
	_y2[k] = 0;
}

void Biquad::process_block_2ch_avx2(Biquad& f0, float data0[], Biquad& f1, float data1[], long nbr_spl)
{
	run_2ch(f0, data0, f1, data1, nbr_spl);
}

__attribute__((always_inline)) inline void Biquad::run_2ch(Biquad& f0, float data0[], Biquad& f1, float data1[], long nbr_spl)
{
#if defined(__SSE2__)
	if (nbr_spl <= 0)
	{
		return;
	}
	Biquad2chStep step(f0, f1);
	long i = 0;
	const long end_4 = nbr_spl & ~3L;
	if (end_4 > 0)
	{
		__m128 prev = step.begin_4();
		for (; i < end_4; i += 4)
		{
			const __m128 in0 = _mm_loadu_ps(data0 + i);
			const __m128 in1 = _mm_loadu_ps(data1 + i);
			step.run_4(prev, _mm_unpacklo_ps(in0, in1), _mm_unpackhi_ps(in0, in1), data0 + i, data1 + i);
		}
		step.end_4(prev);
	}
	for (; i < nbr_spl; ++i)
	{
		step.run_1(_mm_unpacklo_ps(_mm_load_ss(data0 + i), _mm_load_ss(data1 + i)), data0 + i, data1 + i);
	}
	step.save(f0, f1);
#else
	f0.process_block(data0, nbr_spl);
	f1.process_block(data1, nbr_spl);
#endif
}

void Biquad::process_block_mix(float dst[], const float src[], long nbr_spl)
{
	VarMix v;
	process_block_tpl(dst, src, nbr_spl, v);
}

void Biquad::process_block_mix(float data[], long nbr_spl)
{
	process_block_mix(data, data, nbr_spl);
}

void Biquad::process_block_nd(float dst[], const float src[], long nbr_spl)
{
	VarNd v;
	process_block_tpl(dst, src, nbr_spl, v);
}

void Biquad::process_block_nd(float data[], long nbr_spl)
{
	process_block_nd(data, data, nbr_spl);
}

void Biquad::process_block_clip(float dst[], const float src[], long nbr_spl, float clip_lvl)
{
	VarClip v { 6 * clip_lvl * clip_lvl };
	process_block_tpl(dst, src, nbr_spl, v);
}

void Biquad::process_block_clip(float data[], long nbr_spl, float clip_lvl)
{
	process_block_clip(data, data, nbr_spl, clip_lvl);
}

void Biquad::process_block_limit(float dst[], const float src[], long nbr_spl, EnvFollowerBase& env, float lvl_mul)
{
	VarLimit v { env, lvl_mul };
	process_block_tpl(dst, src, nbr_spl, v);
}

void Biquad::process_block_limit(float data[], long nbr_spl, EnvFollowerBase& env, float lvl_mul)
{
	process_block_limit(data, data, nbr_spl, env, lvl_mul);
}

}  // namespace dsp
