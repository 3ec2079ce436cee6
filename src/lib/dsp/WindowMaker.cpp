/*
 * Fills buffers with a symmetric window whose shape function is chosen once, when the type is set,
 * and then called for each sample.
 */
#include "dsp/WindowMaker.h"

#include <cmath>
#include <numbers>

namespace dsp
{

WindowMaker::WindowMaker(Type type)
:	_type(type)
{
	update_fnc_ptr();
}

void WindowMaker::set_type(Type type)
{
	_type = type;
	update_fnc_ptr();
}

void WindowMaker::update_fnc_ptr()
{
	// Every type other than HANNING gets the Blackman shape.
	_sample_fnc_ptr = (_type == HANNING) ? &get_sample_hanning : &get_sample_blackman;
}

double WindowMaker::get_sample_hanning(double x)
{
	return 0.5 + 0.5 * std::cos(std::numbers::pi * x);
}

// Gives 1 at x = 0 and 0.42 - 0.5 + 0.08 = 0 at both ends.
double WindowMaker::get_sample_blackman(double x)
{
	return 0.42 + 0.5 * std::cos(std::numbers::pi * x) + 0.08 * std::cos((2 * std::numbers::pi) * x);
}

void WindowMaker::process_block(float* data, long len) const
{
	fill(data, len);
}

void WindowMaker::process_block(double* data, long len) const
{
	fill(data, len);
}

template <class T>
void WindowMaker::fill(T* data, long len) const
{
	if (len <= 0)
	{
		return;
	}
	// x runs over ]-1, 1[ so that the zero end points of the shapes are left out.
	const double step = 2.0 / double(len + 1);
	// A length of 3 gives x = -0.5, 0, 0.5.
	for (long i = 0; i < len; ++i)
	{
		const double x = double(i + 1) * step - 1.0;
		data[i] = static_cast<T>(_sample_fnc_ptr(x));
	}
}

}  // namespace dsp
