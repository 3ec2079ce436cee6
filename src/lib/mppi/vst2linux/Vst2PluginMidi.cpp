// The MIDI step of the adapter: the MIDI manager, the VST MIDI device
// component and the device-selection dispatcher. Until those classes are part
// of the build the adapter creates none of them and answers as a plug-in
// without MIDI.

#include "mppi/vst2linux/Vst2Plugin.h"

namespace mppi
{

void Vst2Plugin::create_midi_obj(MidiReceiverInterface& midi_receiver)
{
	(void)midi_receiver;
}

void Vst2Plugin::init_midi()
{
}

void Vst2Plugin::set_default_state_midi()
{
}

void Vst2Plugin::restore_midi()
{
}

void Vst2Plugin::delete_midi_obj()
{
	_midi_dev_sel_ptr = nullptr;
	_midi_dev_comp_ptr = nullptr;
	_midi_mgr_ptr = nullptr;
}

void Vst2Plugin::send_param_to_midi_out(int index, float value)
{
	(void)index;
	(void)value;
}

}  // namespace mppi
