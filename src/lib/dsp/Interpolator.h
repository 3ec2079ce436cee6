#pragma once

#include <cstdint>

namespace dsp
{

// Interpolation kernels of the sample oscillators, one nested class per kind.
class Interpolator
{
public:
	// Catmull-Rom cubic in integer arithmetic on 16-bit data:
	// x0 + f (c + f (b + f a)) with f in [0, 1) as a 0.32 fraction. Returns x0
	// exactly at f = 0; may overshoot the 16-bit range slightly between samples.
	// Reads table[i - 1] to table[i + 2].
	class CubicHermite
	{
	public:
		template <class T>
		static inline int32_t interpolate(T const* table, int32_t i, uint32_t f)
		{
			const int32_t xm1 = table[i - 1];
			const int32_t x0 = table[i];
			const int32_t x1 = table[i + 1];
			const int32_t x2 = table[i + 2];
			const int32_t c = (x1 - xm1) / 2;
			const int32_t h = (x2 - x0) / 2;
			const int32_t v = x0 - x1;
			const int32_t w = c + v;
			const int32_t a = v + w + h;
			const int32_t b = -(w + a);
			const int64_t ff = int64_t(f);
			int32_t t = int32_t((int64_t(a) * ff) >> 32) + b;
			t = int32_t((int64_t(t) * ff) >> 32) + c;
			return x0 + int32_t((ff * int64_t(t)) >> 32);
		}
	};
};

}  // namespace dsp
