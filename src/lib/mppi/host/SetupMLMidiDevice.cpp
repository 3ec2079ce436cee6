#include "mppi/host/SetupMLMidiDevice.h"

#include "mppi/midi/MidiDevSelectorInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/host/SetupMgr.h"
#include "mppi/host/setup_fnc.h"

namespace mppi
{

namespace
{

MidiDevSelectorInterface* use_selector(SetupMgr* mgr_ptr)
{
	MidiMgr* midi_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_midi_mgr() : nullptr;
	return (midi_ptr != nullptr) ? midi_ptr->use_dev_selector() : nullptr;
}

}  // namespace

void SetupMLMidiDevice::set_device(Type type, int index)
{
	_type = type;
	_index = index;
}

// The selector lets go of the old device before it opens the new one: when
// the new one cannot be opened, the old one is taken back, so the user keeps
// a working device, and the failure is shown.
void SetupMLMidiDevice::do_act()
{
	MidiDevSelectorInterface* sel_ptr = use_selector(use_setup_mgr());
	if (sel_ptr == nullptr || (_type != Type_INPUT && _type != Type_OUTPUT))
	{
		return;
	}
	const int prev = (_type == Type_INPUT) ? sel_ptr->get_dev_in_cur_id() : sel_ptr->get_dev_out_cur_id();
	const int ret = select(_index);
	if (ret == 0)
	{
		return;
	}
	if (prev != _index)
	{
		select(prev);
	}
	show_setup_error("Can't change MIDI device.\n", ret);
}

int SetupMLMidiDevice::select(int index)
{
	MidiDevSelectorInterface& sel = *use_selector(use_setup_mgr());
	return (_type == Type_INPUT) ? sel.select_dev_in(index) : sel.select_dev_out(index);
}

}  // namespace mppi
