/*
 * Flips MIDI learn on a menu click: the new state is the inverse of the item's check mark, given
 * to item and auto-bind manager alike.
 */
#include "mppi/host/SetupMLMidiAutoBind.h"

#include "mppi/midi/MidiAutoBindMgr.h"
#include "mppi/host/SetupMgr.h"
#include "pengui/MenuItem.h"

namespace mppi
{

void SetupMLMidiAutoBind::do_act()
{
	pengui::MenuItem* item_ptr = use_item();
	if (item_ptr == nullptr || use_setup_mgr() == nullptr)
	{
		return;
	}
	const bool on_flag = !item_ptr->is_checked();
	item_ptr->set_check(on_flag);
	use_setup_mgr()->use_midi_ab_mgr().activate_autobind(on_flag);
}

}  // namespace mppi
