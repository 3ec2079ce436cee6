#include "dsp/OnePole.h"

#include "dsp/dsp_def.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dsp
{

void OnePole::set_z_eq(const float b[2], const float a[2])
{
	std::copy_n(b, 2, _b);
	std::copy_n(a, 2, _a);
}

void OnePole::get_z_eq(float b[2], float a[2]) const
{
	std::copy_n(_b, 2, b);
	std::copy_n(_a, 2, a);
}

void OnePole::clear_buffers()
{
	_mem_x = 0;
	_mem_y = 0;
}

void OnePole::set_mem_dc(float val)
{
	_mem_x = val;
}

void OnePole::clip_memory(float lim)
{
	if (_mem_y > lim)
	{
		_mem_y = lim;
	}
	else if (_mem_y < -lim)
	{
		_mem_y = -lim;
	}
}

bool OnePole::check_denormal() const
{
	return !is_denormal(_mem_y);
}

void OnePole::kill_denormal()
{
	if (is_denormal(_mem_y))
	{
		_mem_y = 0;
	}
}

template <bool ND>
void OnePole::process_block_tpl(float dst[], const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}

	const float b0 = _b[0];
	const float b1 = _b[1];
	const float a1 = _a[1];
	float x1 = _mem_x;
	float y1 = _mem_y;

	auto step = [&](long i)
	{
		const float x = src[i];
		if constexpr (ND)
		{
			y1 = (b0 * x + b1 * x1) - (a1 * y1 - ANTI_DENORMAL);
		}
		else
		{
			y1 = (b0 * x + b1 * x1) - a1 * y1;
		}
		x1 = x;
		dst[i] = y1;
	};

	long pos = 0;
	const long end_4 = nbr_spl & ~3L;
	for (; pos < end_4; pos += 4)
	{
		step(pos);
		step(pos + 1);
		step(pos + 2);
		step(pos + 3);
	}
	for (; pos < nbr_spl; ++pos)
	{
		step(pos);
	}

	_mem_x = x1;
	_mem_y = y1;
}

void OnePole::process_block(float dst[], const float src[], long nbr_spl)
{
	process_block_tpl<false>(dst, src, nbr_spl);
}

void OnePole::process_block_nd(float dst[], const float src[], long nbr_spl)
{
	process_block_tpl<true>(dst, src, nbr_spl);
}

// Lane 0 is f0, lane 1 is f1. Each lane does the scalar path's operations in
// its order (convert, scale, then the recursion, nothing contracted), so the
// results are the same bits.
void OnePole::process_block_2ch_int(
	OnePole& f0, float dst0[], const int src0[], float scale0,
	OnePole& f1, float dst1[], const int src1[], float scale1,
	long nbr_spl
)
{
	if (nbr_spl <= 0)
	{
		return;
	}
#if defined(__SSE2__)
	const __m128 scale = _mm_setr_ps(scale0, scale1, 0, 0);
	const __m128 b0 = _mm_setr_ps(f0._b[0], f1._b[0], 0, 0);
	const __m128 b1 = _mm_setr_ps(f0._b[1], f1._b[1], 0, 0);
	const __m128 a1 = _mm_setr_ps(f0._a[1], f1._a[1], 0, 0);
	__m128 x1 = _mm_setr_ps(f0._mem_x, f1._mem_x, 0, 0);
	__m128 y1 = _mm_setr_ps(f0._mem_y, f1._mem_y, 0, 0);
	auto step = [&](long i)
	{
		const __m128i xi = _mm_unpacklo_epi32(
			_mm_cvtsi32_si128(src0[i]), _mm_cvtsi32_si128(src1[i])
		);
		const __m128 x = _mm_mul_ps(_mm_cvtepi32_ps(xi), scale);
		y1 = _mm_sub_ps(
			_mm_add_ps(_mm_mul_ps(b0, x), _mm_mul_ps(b1, x1)),
			_mm_mul_ps(a1, y1)
		);
		x1 = x;
		_mm_store_ss(dst0 + i, y1);
		_mm_store_ss(dst1 + i, _mm_shuffle_ps(y1, y1, _MM_SHUFFLE(1, 1, 1, 1)));
	};
	long pos = 0;
	const long end_4 = nbr_spl & ~3L;
	for (; pos < end_4; pos += 4)
	{
		step(pos);
		step(pos + 1);
		step(pos + 2);
		step(pos + 3);
	}
	for (; pos < nbr_spl; ++pos)
	{
		step(pos);
	}
	alignas(16) float x_arr[4];
	alignas(16) float y_arr[4];
	_mm_store_ps(x_arr, x1);
	_mm_store_ps(y_arr, y1);
	f0._mem_x = x_arr[0];
	f1._mem_x = x_arr[1];
	f0._mem_y = y_arr[0];
	f1._mem_y = y_arr[1];
#else
	auto one = [nbr_spl](OnePole& f, float dst[], const int src[], float scale)
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			dst[i] = float(src[i]) * scale;
		}
		f.process_block(dst, dst, nbr_spl);
	};
	one(f0, dst0, src0, scale0);
	one(f1, dst1, src1, scale1);
#endif
}

}  // namespace dsp
