// The MIDI step of the adapter: the MIDI manager, the VST MIDI device
// component and the device-selection dispatcher, made only when the DSP part
// has a MIDI receiver.

#include "mppi/vst2linux/Vst2Plugin.h"

#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/vst2linux/Vst2MidiDevSelComp.h"

namespace mppi
{

void Vst2Plugin::create_midi_obj(MidiReceiverInterface& midi_receiver)
{
	_midi_mgr_ptr = new MidiMgr;
	_midi_dev_comp_ptr = new Vst2MidiDevSelComp;
	_midi_dev_sel_ptr = new MidiDevSelDispatcher;
	_midi_mgr_ptr->connect_obj(midi_receiver, *_dsp_ptr, *_midi_dev_sel_ptr, *this);
	_midi_dev_sel_ptr->register_dev_list(*_midi_dev_comp_ptr);
	// The output reaches the host through its callback, not through the adapter.
	_midi_dev_comp_ptr->set_host_callback(get_host_callback(), getAeffect());
	_midi_dev_comp_ptr->set_plugin(*this);
}

// The first input device, no output device.
void Vst2Plugin::init_midi()
{
	_midi_mgr_ptr->init();
	_midi_dev_sel_ptr->init();
	_midi_dev_sel_ptr->select_default_dev(true, false);
}

void Vst2Plugin::set_default_state_midi()
{
	_midi_mgr_ptr->set_default_state();
}

void Vst2Plugin::restore_midi()
{
	_midi_dev_sel_ptr->restore();
	_midi_mgr_ptr->restore();
}

void Vst2Plugin::delete_midi_obj()
{
	delete _midi_dev_sel_ptr;
	_midi_dev_sel_ptr = nullptr;
	delete _midi_dev_comp_ptr;
	_midi_dev_comp_ptr = nullptr;
	delete _midi_mgr_ptr;
	_midi_mgr_ptr = nullptr;
}

void Vst2Plugin::send_param_to_midi_out(int index, float value)
{
	_midi_mgr_ptr->param_to_midi_out(0, index, value);
}

}  // namespace mppi
