#pragma once

#include <cmath>

namespace mppi
{

// Time knobs: 0 at the bottom, max at the top, exponential in between so that
// short times get most of the travel. k = ln of the ratio between the top
// step and the bottom one.
inline double exp_time_n_to_d(double norm, double k, double max)
{
	return max * (std::exp(norm * k) - 1) / (std::exp(k) - 1);
}

inline double exp_time_d_to_n(double val, double k, double max)
{
	return std::log(val / max * (std::exp(k) - 1) + 1) / k;
}

}  // namespace mppi
