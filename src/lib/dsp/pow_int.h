#pragma once

namespace dsp
{

// x^n for n >= 0 by repeated squaring over the bits of n, lowest first, in the
// precision of T. n <= 0 gives 1.
template <class T>
inline T pow_int(T x, long n)
{
	T r = 1;
	while (n > 0)
	{
		if ((n & 1) != 0)
		{
			r *= x;
		}
		x *= x;
		n >>= 1;
	}
	return r;
}

}  // namespace dsp
