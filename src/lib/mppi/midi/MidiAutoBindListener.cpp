/*
 * Hooks one control so that touching it reports its parameter to the auto-bind manager. Before
 * init, activate does nothing.
 */
#include "mppi/midi/MidiAutoBindListener.h"

#include "mppi/editor/ListenerBase.h"
#include "mppi/midi/MidiAutoBindMgr.h"
#include "pengui/ControlInterface.h"

namespace mppi
{

void MidiAutoBindListener::init(MidiAutoBindMgr& mgr, ListenerBase& main_listener)
{
	// A repeated init would otherwise leave this listener on the control twice.
	detach();
	_mgr_ptr = &mgr;
	_main_listener_ptr = &main_listener;
	_index = main_listener.get_param_index();
	if (pengui::ControlInterface* ctrl_ptr = main_listener.use_ci())
	{
		ctrl_ptr->push_back_listener(this);
		_attached_flag = true;
	}
}

void MidiAutoBindListener::detach()
{
	if (_attached_flag && use_ci() != nullptr)
	{
		use_ci()->remove_listener(this);
	}
	_attached_flag = false;
}

void MidiAutoBindListener::activate()
{
	if (_mgr_ptr != nullptr)
	{
		_mgr_ptr->select_param(_index);
	}
}

}  // namespace mppi
