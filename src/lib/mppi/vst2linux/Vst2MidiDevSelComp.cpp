/*
 * Offers one MIDI input and one output, both members of this component, through the dispatcher.
 * Scanning registers their names; selecting hands out a pointer to the member, which stays owned
 * here.
 */
#include "mppi/vst2linux/Vst2MidiDevSelComp.h"

#include "mppi/midi/MidiDevSelDispatcher.h"

namespace mppi
{

const char Vst2MidiDevSelComp::NAME_IN_0[] = "VST MIDI In interface";
const char Vst2MidiDevSelComp::NAME_OUT_0[] = "VST MIDI Out interface";

int Vst2MidiDevSelComp::init()
{
	// A failing input returns its code and leaves the output uninitialised.
	const int ret = _in.init();
	return (ret != 0) ? ret : _out.init();
}

// Skips the plugin or the manager while it is null; the devices then get just the other one.
void Vst2MidiDevSelComp::attach_devices()
{
	MidiDevSelDispatcher* dispatcher_ptr = use_dispatcher();
	MidiMgr* mgr_ptr = (dispatcher_ptr != nullptr) ? dispatcher_ptr->use_midi_mgr() : nullptr;
	if (Vst2Plugin* plugin_ptr = use_plugin())
	{
		_in.set_plugin(*plugin_ptr);
	}
	if (mgr_ptr != nullptr)
	{
		_in.set_midi_mgr(*mgr_ptr);
	}
	if (Vst2Plugin* plugin_ptr = use_plugin())
	{
		_out.set_plugin(*plugin_ptr);
	}
	if (mgr_ptr != nullptr)
	{
		_out.set_midi_mgr(*mgr_ptr);
	}
}

void Vst2MidiDevSelComp::do_set_plugin(Vst2Plugin& /*plugin*/)
{
	attach_devices();
}

void Vst2MidiDevSelComp::do_restore()
{
	// Reverse of the order in init().
	_out.restore();
	_in.restore();
}

int Vst2MidiDevSelComp::do_scan_dev_in(int /*start_id*/)
{
	use_dispatcher()->add_dev_in(MidiDevSelectorInterface::Properties(NAME_IN_0, false));
	return 0;
}

int Vst2MidiDevSelComp::do_scan_dev_out(int /*start_id*/)
{
	use_dispatcher()->add_dev_out(MidiDevSelectorInterface::Properties(NAME_OUT_0, false));
	return 0;
}

int Vst2MidiDevSelComp::do_select_dev_in(int id, MidiInInterface*& dev)
{
	// One device per direction: another id leaves dev untouched, yet still returns 0.
	if (id == get_start_id_in())
	{
		dev = &_in;
	}
	return 0;
}

int Vst2MidiDevSelComp::do_select_dev_out(int id, MidiOutInterface*& dev)
{
	if (id == get_start_id_out())
	{
		dev = &_out;
	}
	return 0;
}

}  // namespace mppi
