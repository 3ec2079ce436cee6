/*
 * Records the plugin before running the hook, since an override may read it back.
 */
#include "mppi/vst2linux/Vst2Component.h"

namespace mppi
{

void Vst2Component::set_plugin(Vst2Plugin& plugin)
{
	_plugin_ptr = &plugin;
	do_set_plugin(plugin);
}

}  // namespace mppi
