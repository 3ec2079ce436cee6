/*
 * Advances the modulator first, so the probe gets that same tick's output.
 */
#include "mppi/modulation/ModWrapperBase.h"

namespace mppi
{

void ModWrapperBase::tick(int nbr_spl)
{
	float val = 0.0f;
	float amount = 0.0f;
	do_tick(nbr_spl, val, amount);
	_probe_slot.tick(nbr_spl, val, amount);
}

}  // namespace mppi
