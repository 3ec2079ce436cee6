/*
 * Removes the MIDI binding of the auto-bind candidate.
 */
#include "mppi/host/SetupMLMidiUnBind.h"

#include "mppi/midi/MidiAutoBindMgr.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/host/SetupMgr.h"

namespace mppi
{

void SetupMLMidiUnBind::do_act()
{
	SetupMgr* mgr_ptr = use_setup_mgr();
	MidiMgr* midi_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_midi_mgr() : nullptr;
	if (midi_ptr == nullptr)
	{
		return;
	}
	// Candidate 0 is a valid parameter index; a negative one means no parameter is selected, hence
	// the test below.
	const int candidate = mgr_ptr->use_midi_ab_mgr().get_autobind_candidate_index();
	if (candidate >= 0)
	{
		midi_ptr->dissociate_param(candidate);
	}
}

}  // namespace mppi
