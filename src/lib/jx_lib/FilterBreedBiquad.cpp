#include "jx_lib/FilterBreedBiquad.h"

#include "dsp/FilterSTransform.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace jx_lib
{

namespace
{

// The wide band-pass never reaches below this, in Hz.
constexpr double BP_LOWEST_FREQ = 10;
// The rate at which the factory programs were voiced.
constexpr double VOICED_FREQ = 44100;

}  // namespace

FilterBreedBiquad::FilterBreedBiquad()
{
	do_update_filter();
	do_clear_buffers();
}

void FilterBreedBiquad::do_set_sample_freq(float fs)
{
	_sample_freq = fs;
	for (auto& stage : _stage_arr)
	{
		stage._biq.set_sample_freq(fs);
		stage._biq.transform_s_to_z();
	}
	_level.set_sample_freq(fs);
	_update_flag = true;
}

void FilterBreedBiquad::do_update_filter()
{
	_update_flag = false;
	const int n = limit_nbr_stages(_shape, _nbr_stages);
	const bool reso_flag = (_reso != _last_reso);
	const bool shape_reso_flag =
		(_shape == FilterShape_PEAK || _shape == FilterShape_BAND_PASS || _shape == FilterShape_NOTCH);
	const bool redesign_flag =
		   _shape != _last_shape
		|| n != _last_nbr_stages
		|| (reso_flag && shape_reso_flag)
		|| (_shape == FilterShape_BAND_PASS && _reso < 0.5f && _freq != _last_freq);

	if (redesign_flag)
	{
		design_prototypes(n);
	}
	if (redesign_flag || reso_flag)
	{
		apply_reso(n);
	}
	if (redesign_flag || reso_flag || _aux != _last_aux)
	{
		_level.set_target(compute_level());
	}
	const float design_freq = find_design_freq();
	for (int k = 0; k < n; ++k)
	{
		dsp::BiquadS& biq = _stage_arr[k]._biq;
		biq.set_freq(design_freq);
		biq.transform_s_to_z();
	}

	_last_freq = _freq;
	_last_shape = _shape;
	_last_reso = _reso;
	_last_aux = _aux;
	_last_nbr_stages = n;
}

void FilterBreedBiquad::design_prototypes(int nbr_stages)
{
	for (int k = 0; k < nbr_stages; ++k)
	{
		Stage& stage = _stage_arr[k];
		switch (_shape)
		{
		case FilterShape_LOW_PASS:
		case FilterShape_HIGH_PASS:
		{
			// Butterworth of order 2 N, one conjugate pole pair per stage.
			const bool lp_flag = (_shape == FilterShape_LOW_PASS);
			stage._b[0] = lp_flag ? 1.f : 0.f;
			stage._b[1] = 0;
			stage._b[2] = lp_flag ? 0.f : 1.f;
			stage._a[0] = 1;
			stage._a[1] = float(2 * std::cos((2 * k + 1) * std::numbers::pi / (4 * nbr_stages)));
			stage._a[2] = 1;
			break;
		}
		case FilterShape_PEAK:
			stage._b[0] = 1;
			stage._b[1] = 1;
			stage._b[2] = 1;
			stage._a[0] = 1;
			stage._a[1] = float(std::exp(-_reso * _q_max_log / nbr_stages));
			stage._a[2] = 1;
			break;
		case FilterShape_NOTCH:
			stage._b[0] = 1;
			stage._b[1] = 0;
			stage._b[2] = 1;
			stage._a[0] = 1;
			stage._a[1] = float(std::exp(-0.75 * _reso * _q_max_log));
			stage._a[2] = 1;
			break;
		default:
			break;
		}
	}
	if (_shape == FilterShape_BAND_PASS)
	{
		design_band_pass(nbr_stages);
	}
	for (int k = 0; k < nbr_stages; ++k)
	{
		_stage_arr[k]._biq.set_s_eq(_stage_arr[k]._b, _stage_arr[k]._a);
	}
}

// Band-pass images of the Butterworth low-pass of order N around a centre c
// with a relative bandwidth B, both in units of the cut-off.
void FilterBreedBiquad::design_band_pass(int nbr_stages)
{
	const double w = std::exp((1 - 2 * double(_reso)) * _q_max_log);
	double c = 1;
	double bw = w;
	if (_reso < 0.5f)
	{
		// Wide band: corners h and 1/h around the cut-off, the lower one kept
		// above the lowest frequency.
		const double h = (w + std::sqrt(w * w + 4)) * 0.5;
		double l = 1 / h;
		const double l_min = BP_LOWEST_FREQ / _freq;
		if (l < l_min)
		{
			l = l_min;
		}
		c = std::sqrt(l * h);
		bw = h - l;
	}
	const double v = 1 / c;
	const float bv = float(bw * v);
	if (nbr_stages > 1)
	{
		const double x = (nbr_stages - 1) * (std::numbers::pi * 0.5) / nbr_stages;
		const std::complex<double> p(-std::cos(x), std::sin(x));
		std::complex<double> z[2];
		dsp::FilterSTransform::lp_2_pb_polezero(z[0], z[1], p, float(bw));
		for (int k = 0; k < 2; ++k)
		{
			Stage& stage = _stage_arr[k];
			stage._b[0] = 0;
			stage._b[1] = bv;
			stage._b[2] = 0;
			stage._a[0] = 1;
			stage._a[1] = float(-2 * v * z[k].real());
			stage._a[2] = float(v * v * std::norm(z[k]));
		}
	}
	if ((nbr_stages & 1) != 0)
	{
		Stage& stage = _stage_arr[nbr_stages - 1];
		stage._b[0] = 0;
		stage._b[1] = bv;
		stage._b[2] = 0;
		stage._a[0] = 1;
		stage._a[1] = bv;
		stage._a[2] = float(v * v);
	}
}

void FilterBreedBiquad::apply_reso(int nbr_stages)
{
	Stage& stage = _stage_arr[nbr_stages - 1];
	float a[3] = { stage._a[0], stage._a[1], stage._a[2] };
	// The peak's prototypes carry its resonance already, 40 dB at most in
	// all; raising its last section again would lift the cut-off by 80 dB.
	if (_shape != FilterShape_PEAK)
	{
		a[1] *= float(std::exp(-_reso * _q_max_log));
	}
	stage._biq.set_s_eq(stage._b, a);
}

float FilterBreedBiquad::compute_level() const
{
	double x = 0;
	switch (_shape)
	{
	case FilterShape_LOW_PASS:
	case FilterShape_HIGH_PASS:
		x = 0.25 * (_aux - 1) * _reso;
		break;
	case FilterShape_PEAK:
		x = double(_aux - 1) * _reso;
		break;
	case FilterShape_BAND_PASS:
		x = double(_aux + 0.5f) * _reso * _reso;
		break;
	default:
		break;
	}
	return float(std::exp(x * _q_max_log));
}

void FilterBreedBiquad::do_process_block(float dst[], const float src[], long nbr_spl)
{
	if (nbr_spl <= 0)
	{
		return;
	}
	const int n = _last_nbr_stages;
	_stage_arr[0]._biq.process_block(dst, src, nbr_spl);
	_stage_arr[0]._biq.clip_memory(MEM_LIMIT);
	for (int k = 1; k < n; ++k)
	{
		_stage_arr[k]._biq.process_block(dst, nbr_spl);
		_stage_arr[k]._biq.clip_memory(MEM_LIMIT);
	}
	_level.process_block(dst, nbr_spl, get_part_tick_len(), get_part_rest());
}

void FilterBreedBiquad::do_clear_buffers()
{
	for (auto& stage : _stage_arr)
	{
		stage._biq.clear_buffers();
	}
	if (_update_flag)
	{
		do_update_filter();
	}
	_level.finish_ramp();
}

// At 44.1 kHz, where the programs were voiced, the bilinear design squeezes
// the top octave towards half the rate: a cut-off near it leaves the band
// flat up to it, its resonance a narrow peak at the top. At a higher rate
// the same cut-off's resonance spread over the top two octaves, some 5 dB
// over 15 kHz with the default setting. The filter takes the prototype of
// the 44.1 kHz design instead, so its band sounds as there; a cut-off well
// under the top moves by less than a percent.
float FilterBreedBiquad::find_design_freq() const
{
	if (_sample_freq == float(VOICED_FREQ) || ! (_sample_freq > 0))
	{
		return _freq;
	}
	const double f = std::clamp(double(_freq), 0.0, VOICED_FREQ * 0.499);
	const double t = std::tan(std::numbers::pi * f / VOICED_FREQ) * VOICED_FREQ / _sample_freq;
	return float(std::atan(t) * _sample_freq / std::numbers::pi);
}

}  // namespace jx_lib
