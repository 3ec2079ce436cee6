#pragma once

#include <algorithm>
#include <cmath>

namespace dsp
{

// State-variable filter run twice per sample with the same input (doubling its
// usable frequency range), a waveshaper WS on the band state and the damping
// capped so the recursion stays stable near half the sample rate. The rate,
// cutoff and resonance are stored by the setters; update_filter() applies them.
template <class WS>
class FilterSvf
{
public:
	// Averages of the two iterations; the owner picks the one its mode needs.
	class Output
	{
	public:
		float _low;
		float _high;
		float _band;
		float _notch;
		float _all;   // low + high + band
	};

	FilterSvf() = default;

	void set_sample_freq(float fs) { _sample_freq = fs; }
	float get_sample_freq() const { return _sample_freq; }
	void set_freq(float f) { _freq = f; }
	float get_freq() const { return _freq; }
	void set_reso(float reso) { _reso = reso; }
	float get_reso() const { return _reso; }

	void update_filter();
	float get_f() const { return _f; }
	float get_damp() const { return _damp; }
	float get_pre_gain() const { return _pre_gain; }

	inline Output process_sample(float x);
	void clear_buffers();

private:
	float _sample_freq = -1;
	float _freq = 1000;
	float _reso = 0;
	float _f = 0;
	float _damp = 0;
	float _pre_gain = 0;
	float _low = 0;
	float _band = 0;
};

template <class WS>
void FilterSvf<WS>::update_filter()
{
	_f = float(2 * std::sin(3.141592653589793 * double(_freq / (2 * _sample_freq))));
	float t = 0;
	float d = 1;
	if (_reso > 0)
	{
		t = float(std::exp(0.333 * std::log(std::sin(double(_reso * 1.5707963267948966f)))));
		d = 1 - t;
	}
	_damp = std::min(2 * d, std::min(1.5f / _f - 0.625f * _f + 0.5f, 2.f));
	_pre_gain = std::max(1.f, 0.5f * t + 0.5078125f);
}

template <class WS>
typename FilterSvf<WS>::Output FilterSvf<WS>::process_sample(float x)
{
	const float l1 = _low + _f * _band;
	const float h1 = x - _damp * _band - l1;
	const float b1 = WS::process_sample(_band, _pre_gain) + _f * h1;
	const float l2 = l1 + _f * b1;
	const float h2 = x - _damp * b1 - l2;
	const float b2 = WS::process_sample(b1, _pre_gain) + _f * h2;
	_low = l2;
	_band = b2;

	Output out;
	out._low = (l1 + l2) * 0.5f;
	out._high = (h1 + h2) * 0.5f;
	out._band = (b1 + b2) * 0.5f;
	out._notch = ((l1 + h1) + (l2 + h2)) * 0.5f;
	out._all = ((l1 + h1 + b1) + (l2 + h2 + b2)) * 0.5f;
	return out;
}

template <class WS>
void FilterSvf<WS>::clear_buffers()
{
	_low = 0;
	_band = 0;
}

}  // namespace dsp
