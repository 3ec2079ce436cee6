#pragma once

#include <cmath>

namespace dsp
{

// w(x) = (g - |x| * NUM / DEN) x: a gain slightly above 1 for small signals,
// bending down for large ones. g comes from the owner.
template <int NUM, int DEN>
class WaveshaperPreGainPoly2
{
public:
	static inline float process_sample(float x, float pre_gain)
	{
		return (pre_gain - std::fabs(x) * (float(NUM) / float(DEN))) * x;
	}
};

}  // namespace dsp
