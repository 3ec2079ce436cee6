#include "jx_lib/OscilloProbeOnePole.h"

#include <algorithm>

namespace jx_lib
{

void OscilloProbeOnePole::tick(int /*nbr_spl*/, float val, float /*amount*/)
{
	// NaN draws at the bottom rather than poisoning the extremes.
	const float x = (val == val) ? std::clamp(1 - val, 0.0f, 1.0f) : 1.0f;
	record(x);
}

void OscilloProbeOnePole::do_get_min_max(float& lo, float& hi) const
{
	lo = get_min();
	hi = get_max();
}

}  // namespace jx_lib
