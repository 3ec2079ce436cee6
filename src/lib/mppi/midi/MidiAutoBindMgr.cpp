/*
 * Arms and disarms MIDI learn from the editor. A touched control calls select_param, which like
 * activate_autobind goes through update_autobind: this first takes note of a finished binding,
 * then passes the candidate to the MIDI manager or clears it. Before init there is no host, so
 * these calls change only the local state.
 */
#include "mppi/midi/MidiAutoBindMgr.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/editor/ListenerBase.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/midi/MidiMgr.h"

#include <exception>

namespace mppi
{

namespace
{

typedef brn::zlog::Debugger Dbg;

}  // namespace

// A control would otherwise call a listener that no longer exists.
MidiAutoBindMgr::~MidiAutoBindMgr()
{
	// An exception leaving the destructor would end the program.
	try
	{
		detach_listeners();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "MidiAutoBindMgr: listeners not detached: %1%", e.what());
	}
}

int MidiAutoBindMgr::init(MetaControlList& list, HostGuiInterface& host)
{
	// Must precede the clear below, which destroys listeners that the old controls would still
	// call.
	detach_listeners();
	_host_ptr = &host;
	_listener_arr.clear();
	// Sized before the first listener is attached: the controls keep pointers to these elements,
	// which later growth could move.
	_listener_arr.resize(list.size());
	for (size_t index = 0; index < list.size(); ++index)
	{
		if (ListenerBase* main_ptr = list[index].use_listener())
		{
			_listener_arr[index].init(*this, *main_ptr);
		}
	}
	_init_flag = true;
	return 0;
}

void MidiAutoBindMgr::activate_autobind(bool on)
{
	_active_flag = on;
	update_autobind();
}

void MidiAutoBindMgr::select_param(int index)
{
	_candidate = index;
	update_autobind();
}

bool MidiAutoBindMgr::is_autobind_activated()
{
	check_already_done();
	return _active_flag;
}

NormalizedParamInterface* MidiAutoBindMgr::get_autobind_candidate_ref() const
{
	if (_candidate < 0 || _candidate >= get_nbr_listeners())
	{
		return nullptr;
	}
	// The candidate is a parameter number used here as a list position, so the two must agree.
	ListenerBase* main_ptr = _listener_arr[size_t(_candidate)].use_main_listener();
	if (main_ptr == nullptr || main_ptr->get_param_index() < 0)
	{
		return nullptr;
	}
	return &main_ptr->use_param();
}

void MidiAutoBindMgr::update_autobind()
{
	// Comes first: in the one-binding mode a binding made since the last call switches auto-bind
	// off, so touching another control then disarms instead of arming for it.
	check_already_done();
	MidiMgr* midi_ptr = use_midi_mgr();
	if (midi_ptr == nullptr)
	{
		return;
	}
	const bool once_flag = (midi_ptr->use_persistent_midi_settings().get_autobind_mode()
	                        == PersistentMidiSettings::AutobindMode_ONCE);
	if (_active_flag && once_flag)
	{
		midi_ptr->clear_latest_autobind_info();
	}
	if (!_active_flag || _candidate == -1)
	{
		midi_ptr->clear_cur_autobind();
	}
	else
	{
		midi_ptr->set_autobind_param(_candidate);
	}
}

// The MIDI manager has already disarmed itself when it made the binding.
void MidiAutoBindMgr::check_already_done()
{
	MidiMgr* midi_ptr = use_midi_mgr();
	if (midi_ptr == nullptr || !_active_flag)
	{
		return;
	}
	// Only whether a binding exists counts here; the two values are not used.
	int param = -1;
	long ctrl_id = -1;
	if (   midi_ptr->get_latest_autobind_info(param, ctrl_id)
	    && midi_ptr->use_persistent_midi_settings().get_autobind_mode()
	       == PersistentMidiSettings::AutobindMode_ONCE)
	{
		_active_flag = false;
		midi_ptr->clear_latest_autobind_info();
	}
}

MidiMgr* MidiAutoBindMgr::use_midi_mgr() const
{
	return (_host_ptr != nullptr) ? _host_ptr->use_midi_interface() : nullptr;
}

void MidiAutoBindMgr::detach_listeners()
{
	for (auto& listener : _listener_arr)
	{
		listener.detach();
	}
}

}  // namespace mppi
