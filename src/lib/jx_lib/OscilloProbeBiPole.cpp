/*
 * Records the signed modulation unscaled and applies the amount's magnitude at reading time.
 */
#include "jx_lib/OscilloProbeBiPole.h"

#include <algorithm>
#include <cmath>

namespace jx_lib
{

void OscilloProbeBiPole::tick(int /*nbr_spl*/, float val, float amount)
{
	set_amount(std::fabs(amount));
	const float sign = (amount > 0) ? 1.0f : (amount < 0) ? -1.0f : 0.0f;
	// Negated because display value 0 is the top.
	record(-0.5f * val * sign);
}

void OscilloProbeBiPole::do_map_range(float& lo, float& hi) const
{
	// Amount 0 gives k = 0, 0.1 gives 0.55 and 1 gives 1.
	const float k = 1.1f - 0.11f / (0.1f + get_amount());
	lo = std::clamp(k * lo + 0.5f, 0.0f, 1.0f);
	hi = std::clamp(k * hi + 0.5f, 0.0f, 1.0f);
}

}  // namespace jx_lib
