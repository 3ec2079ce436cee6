/*
 * Sets up the settings manager from this DSP part, then registers the host's MIDI manager and
 * parameter reorder object with it, as far as the host offers them.
 */
#include "mppi/host/SettingDspMixin.h"

#include "mppi/host/HostDspInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/params/ParamReorder.h"

namespace mppi
{

int SettingDspMixin::init_settings()
{
	HostDspInterface* const host_ptr = get_host();
	int ret_val = _settings.init(*this);
	if (host_ptr == nullptr)
	{
		// Without a host there is no client to register, and this is no error.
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

int SettingDspMixin::register_midi_client(HostDspInterface& host)
{
	MidiMgr* const mgr_ptr = host.use_midi_interface();
	// A host without a MIDI manager counts as success, so the parameter order still gets
	// registered.
	return (mgr_ptr != nullptr) ? _settings.register_client(*mgr_ptr) : 0;
}

}  // namespace mppi
