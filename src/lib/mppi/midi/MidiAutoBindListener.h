#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class ListenerBase;
class MidiAutoBindMgr;

// Watches one parameter's control for the auto-bind manager: each time the
// control is touched, its parameter becomes the auto-bind candidate. Every
// other hook keeps the do-nothing default, so the control behaves as before.
class MidiAutoBindListener : public pengui::DefaultEventListener
{
public:
	MidiAutoBindListener() = default;
	MidiAutoBindListener(MidiAutoBindListener const& other) = default;
	MidiAutoBindListener& operator=(MidiAutoBindListener const& other) = default;
	~MidiAutoBindListener() override = default;

	// Placed after the main listener in its control's listener list; a main
	// listener without a control leaves this one unattached.
	void init(MidiAutoBindMgr& mgr, ListenerBase& main_listener);
	// Takes this listener off its control again. The control must still exist.
	void detach();
	bool is_attached() const { return _attached_flag; }

	void activate() override;

	ListenerBase* use_main_listener() const { return _main_listener_ptr; }
	int get_param_index() const { return _index; }

private:
	MidiAutoBindMgr* _mgr_ptr = nullptr;
	ListenerBase* _main_listener_ptr = nullptr;
	int _index = -1;
	bool _attached_flag = false;
};

}  // namespace mppi
