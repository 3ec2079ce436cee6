#pragma once

namespace dsp
{

// Samples of full scale 1 to 16 bits: the nearest integer with halves
// rounded upward, saturated, NaN taken as 0.
class FloatToInt16
{
public:
	static void convert(short* dst, float const* src, long n);
};

}  // namespace dsp
