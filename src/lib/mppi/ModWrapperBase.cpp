/*
 * Runs the derived class's tick, then passes its value and amount to any attached probe.
 */
#include "mppi/ModWrapperBase.h"

#include "mppi/ModProbeInterface.h"

namespace mppi
{

void ModWrapperBase::tick(int nbr_spl)
{
	float val = 0.0f;
	float amount = 0.0f;
	do_tick(nbr_spl, val, amount);
	if (_probe_ptr != nullptr)
	{
		_probe_ptr->tick(nbr_spl, val, amount);
	}
}

}  // namespace mppi
