/*
 * Parses into a local first, so val keeps its old value on failure.
 */
#include "mppi/params/scan_number.h"

#include <cmath>
#include <cstdio>

namespace mppi
{

bool scan_number(const char* txt, double& val)
{
	double x = 0.0;
	if (std::sscanf(txt, "%lf", &x) != 1 || ! std::isfinite(x))
	{
		return false;
	}
	val = x;
	return true;
}

}  // namespace mppi
