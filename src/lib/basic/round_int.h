#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

namespace basic
{

// Nearest integer, halves toward plus infinity: floor(x + 0.5). Computed as
// 2x + 0.5 rounded to nearest (ties to even) then halved with an arithmetic
// shift, which turns the tie-to-even of the doubled value into halves-up.
inline int round_int(double x)
{
	// Out of the 32-bit range the result saturates instead of overflowing.
	const double doubled = std::nearbyint(2.0 * x + 0.5);
	const double lim = 4294967296.0;
	const long long d = static_cast<long long>(std::fmax(-lim, std::fmin(lim, std::isnan(doubled) ? 0.0 : doubled)));
	const long long r = d >> 1;
	return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}

}  // namespace basic
