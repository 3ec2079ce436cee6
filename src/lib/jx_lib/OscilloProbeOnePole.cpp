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

// Already in display units.
void OscilloProbeOnePole::do_map_range(float& /*lo*/, float& /*hi*/) const
{
}

}  // namespace jx_lib
