/*
 * Makes test noise that depends on length and seed alone, as the generator is built anew in each
 * call.
 */
#pragma once

#include <random>
#include <vector>

namespace plx_test
{

// Reproducible white noise in [-1, 1).
inline std::vector<float> random_signal(long len, unsigned seed)
{
	std::mt19937 gen(seed);
	// The standard leaves this algorithm to the library, so another standard library may give
	// other values.
	std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
	std::vector<float> x(static_cast<size_t>(len));
	for (auto& v : x)
	{
		v = dist(gen);
	}
	return x;
}

}  // namespace plx_test
