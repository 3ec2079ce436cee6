/*
 * Tears an algorithm down, derived part first.
 */
#include "mppi/varnix/VarnAlgoBase.h"

namespace mppi
{

void VarnAlgoBase::restore()
{
	// Runs while use_toolkit still gives the services.
	do_restore();
	_toolkit.restore();
}

}  // namespace mppi
