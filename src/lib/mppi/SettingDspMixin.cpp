#include "mppi/SettingDspMixin.h"

#include "mppi/HostDspInterface.h"
#include "mppi/ParamReorder.h"

namespace mppi
{

int SettingDspMixin::init_settings()
{
	HostDspInterface* const host_ptr = get_host();
	int ret_val = _settings.init(*this);
	if (host_ptr == nullptr)
	{
		return ret_val;
	}
	if (ret_val == 0)
	{
		ret_val = register_midi_client(*host_ptr);
	}
	ParamReorder* const reorder_ptr = host_ptr->use_param_reorder();
	if (reorder_ptr != nullptr && ret_val == 0)
	{
		ret_val = _settings.register_client(*reorder_ptr);
	}
	return ret_val;
}

void SettingDspMixin::restore_settings()
{
	_settings.restore();
}

// Without the MIDI classes in the build there is no MIDI manager to register.
int SettingDspMixin::register_midi_client(HostDspInterface& host)
{
	(void)host;
	return 0;
}

}  // namespace mppi
