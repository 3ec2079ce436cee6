#include "dsp/OnePole.h"

#include "dsp/dsp_def.h"

#include <algorithm>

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

}  // namespace dsp
