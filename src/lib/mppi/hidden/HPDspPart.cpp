/*
 * Links command to hub and hub to registry, and empties the registry.
 */
#include "mppi/hidden/HPDspPart.h"

namespace mppi
{

int HPDspPart::init_hp()
{
	_dsp_cmd.set_main_mgr(_main_mgr);
	_main_mgr.set_dsp_mgr(_dsp_mgr);
	return 0;
}

void HPDspPart::restore_hp()
{
	_dsp_mgr.restore();
}

}  // namespace mppi
