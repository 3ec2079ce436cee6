/*
 * Filters a block through a cascade of sections, then applies a level that compensates for
 * resonance. The update spreads the settings over the stages and records what it used in the
 * _last_ fields; the next update compares against them to skip unchanged work. Processing takes
 * its stage count from there too, so an update must come before the first block.
 */
#include "jx_lib/FilterBreedSvf.h"

#include <algorithm>
#include <cmath>

namespace jx_lib
{

FilterBreedSvf::FilterBreedSvf()
{
	do_set_sample_freq(44100);
	do_update_filter();
	do_clear_buffers();
}

void FilterBreedSvf::do_set_sample_freq(float fs)
{
	_sample_freq = fs;
	for (auto& stage : _stage_arr)
	{
		stage.set_sample_freq(fs);
	}
	_level.set_sample_freq(fs);
	_update_flag = true;
}

void FilterBreedSvf::do_update_filter()
{
	_update_flag = false;
	const int n = limit_nbr_stages(_shape, _nbr_stages);
	bool level_flag = (_shape != _last_shape || _aux != _last_aux);
	// A shape change redistributes the resonance too: the notch and peak
	// shares differ from the others', and a share left from the previous shape
	// would make the same knob position sound different.
	if (_reso != _last_reso || n != _last_nbr_stages || _shape != _last_shape)
	{
		// Later stages get a bounded resonance: a cascade of equally resonant
		// sections would ring far louder than one.
		for (int k = 0; k < n; ++k)
		{
			// At full resonance three low-pass stages get 1, 0.5 and 0.5, and two peak stages 1
			// and 0.75. At zero, later low-pass stages still get 0.1.
			float r = _reso;
			if (_shape == FilterShape_NOTCH)
			{
				r = 0.75f * _reso;
			}
			else if (k > 0)
			{
				r = (_shape == FilterShape_PEAK)
					? std::clamp(_reso, 0.f, 0.75f)
					: std::clamp(_reso, 0.1f, 0.5f);
			}
			_stage_arr[k].set_reso(r);
		}
		level_flag = true;
	}
	for (int k = 0; k < n; ++k)
	{
		_stage_arr[k].set_freq(_freq);
		_stage_arr[k].update_filter();
	}
	if (level_flag)
	{
		_level.set_target(compute_level(n));
	}
	_last_shape = _shape;
	_last_nbr_stages = n;
	_last_reso = _reso;
	_last_aux = _aux;
}

float FilterBreedSvf::compute_level(int nbr_stages) const
{
	const float n = float(nbr_stages);
	switch (_shape)
	{
	case FilterShape_BAND_PASS:
		// Two stages at full resonance and fatness 0 give 2 exp(-2), about 0.27; fatness 1 gives
		// n.
		return n * std::exp(-n * (1 - _aux) * _reso * (2 - _reso));
	case FilterShape_NOTCH:
		return 1;
	default:
	{
		// One stage at full resonance and fatness 0 gives 0.4 / 1.4, about 0.29; zero resonance or
		// fatness 1 gives 1.
		const float d = 0.4f / n;
		return d / ((1 - _aux) * _reso * _reso + d);
	}
	}
}

void FilterBreedSvf::do_process_block(float dst[], const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	for (long i = 0; i < nbr_spl; ++i)
	{
		// Copying into dst here lets every later step work in place.
		dst[i] = std::clamp(src[i], -1.f, 1.f);
	}
	switch (_shape)
	{
	case FilterShape_HIGH_PASS:
		process_stages<FilterShape_HIGH_PASS>(dst, nbr_spl);
		break;
	case FilterShape_PEAK:
		process_stages<FilterShape_PEAK>(dst, nbr_spl);
		break;
	case FilterShape_BAND_PASS:
		process_stages<FilterShape_BAND_PASS>(dst, nbr_spl);
		break;
	case FilterShape_NOTCH:
		process_stages<FilterShape_NOTCH>(dst, nbr_spl);
		break;
	default:
		process_stages<FilterShape_LOW_PASS>(dst, nbr_spl);
		break;
	}
	_level.process_block(dst, nbr_spl, get_part_tick_len(), get_part_rest());
}

template <int SHAPE>
void FilterBreedSvf::process_stages(float data[], long nbr_spl)
{
	// The count last designed, not the one last requested.
	const int n = _last_nbr_stages;
	for (int k = 0; k < n; ++k)
	{
		Stage& stage = _stage_arr[k];
		for (long i = 0; i < nbr_spl; ++i)
		{
			const Stage::Output out = stage.process_sample(data[i]);
			// Resolved at compile time, so the sample loop carries no shape test.
			if constexpr (SHAPE == FilterShape_HIGH_PASS)
			{
				data[i] = out._high;
			}
			else if constexpr (SHAPE == FilterShape_PEAK)
			{
				data[i] = out._all;
			}
			else if constexpr (SHAPE == FilterShape_BAND_PASS)
			{
				data[i] = out._band;
			}
			else if constexpr (SHAPE == FilterShape_NOTCH)
			{
				data[i] = out._notch;
			}
			else
			{
				data[i] = out._low;
			}
		}
	}
}

void FilterBreedSvf::do_clear_buffers()
{
	for (auto& stage : _stage_arr)
	{
		stage.clear_buffers();
	}
	// A pending update may set a new level target, so it must precede the end of the ramp.
	if (_update_flag)
	{
		do_update_filter();
	}
	_level.finish_ramp();
}

}  // namespace jx_lib
