#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace basic
{

// Nearest integer, halves toward plus infinity: floor(x + 0.5). Computed as
// 2x + 0.5 rounded to nearest (ties to even) then halved with an arithmetic
// shift, which turns the tie-to-even of the doubled value into halves-up.
// Inline to the last step: a call into the maths library costs its callers
// a page of code each, in the editor's idle calls and the audio thread's
// silent periods among others.
inline int round_int(double x)
{
	const double v = 2.0 * x + 0.5;
	// Below 2^52, adding and taking away 2^52 of the same sign rounds to an
	// integer in the processor's mode, as nearbyint does; from 2^52 up every
	// value is one already (and a NaN goes on as it is).
	const double big = 4503599627370496.0;
	const double doubled = (std::fabs(v) < big) ? (v + std::copysign(big, v)) - std::copysign(big, v) : v;
	// Out of the 32-bit range the result saturates instead of overflowing.
	const double lim = 4294967296.0;
	const double kept = std::isnan(doubled) ? 0.0 : std::clamp(doubled, -lim, lim);
	const long long r = static_cast<long long>(kept) >> 1;
	return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}

}  // namespace basic
