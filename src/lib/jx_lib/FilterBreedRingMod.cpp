#include "jx_lib/FilterBreedRingMod.h"

#include "basic/str_fnc.h"

namespace jx_lib
{

FilterBreedRingMod::FilterBreedRingMod()
{
	_color.set_inertia_time(0);
	_color.set_val(1);
	_color.set_inertia_time(INERTIA_TIME);
	_osc.set_sample_freq(_sample_freq);
	_osc.set_freq(_freq);
	do_clear_buffers();
}

void FilterBreedRingMod::do_set_sample_freq(float fs)
{
	_sample_freq = fs;
	_osc.set_sample_freq(fs);
	_color.set_sample_freq(fs);
}

void FilterBreedRingMod::do_set_freq(float hz)
{
	_freq = hz;
	_osc.set_freq(hz);
}

void FilterBreedRingMod::do_set_aux(float a)
{
	_color.set_val(a);
}

void FilterBreedRingMod::do_get_aux_label(char* buf, long len) const
{
	basic::strncpy_0(buf, "Color", len);
}

// The colour moves by the part's tick, at the span's start, and ramps over
// what is left of the span, each part taking its share: moved by each
// part's length, a glide that ends inside a span bent where the host's
// block ended.
void FilterBreedRingMod::do_process_block(float dst[], const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	const long rest = get_part_rest();
	const float c0 = _part_color;
	if (get_part_tick_len() >= 0)
	{
		_color.tick(get_part_tick_len());
	}
	const float c_end = _color.get_val();
	const float c1 = (nbr_spl >= rest) ? c_end : c0 + (c_end - c0) * (float(nbr_spl) / float(rest));
	if (c0 == c1)
	{
		for (long i = 0; i < nbr_spl; ++i)
		{
			dst[i] = ((_osc.get_cos() - 1) * c1 + 1) * src[i];
			_osc.step();
		}
	}
	else
	{
		const float step = (c1 - c0) / float(nbr_spl);
		float c = c0;
		for (long i = 0; i < nbr_spl; ++i)
		{
			dst[i] = ((_osc.get_cos() - 1) * c + 1) * src[i];
			_osc.step();
			c += step;
		}
	}
	_part_color = c1;
	_osc.normalize();
}

// The carrier turns on and the colour moves as over a block.
void FilterBreedRingMod::do_skip_block(long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	const long rest = get_part_rest();
	if (get_part_tick_len() >= 0)
	{
		_color.tick(get_part_tick_len());
	}
	const float c_end = _color.get_val();
	_part_color = (nbr_spl >= rest) ? c_end : _part_color + (c_end - _part_color) * (float(nbr_spl) / float(rest));
	for (long i = 0; i < nbr_spl; ++i)
	{
		_osc.step();
	}
	_osc.normalize();
}

void FilterBreedRingMod::do_clear_buffers()
{
	_osc.clear_buffers();
}

}  // namespace jx_lib
