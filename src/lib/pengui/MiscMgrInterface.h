/*
 * Lets application code receive numeric changes with a priority and look at messages through pure
 * virtual calls. The base adds one shared slot, a listener pointer that each registration
 * overwrites.
 */
#pragma once

namespace pengui
{

class EventListenerInterface;
class MessageInterface;

// An application-side watcher of several controls; remembers only the
// listener that registered last.
class MiscMgrInterface
{
public:
	MiscMgrInterface() = default;
	MiscMgrInterface(MiscMgrInterface const&) = default;
	MiscMgrInterface& operator=(MiscMgrInterface const&) = default;
	virtual ~MiscMgrInterface() = default;

	virtual void misc_change_num_val(double val, int priority) = 0;
	virtual void misc_spy_message_pre(MessageInterface const& msg) = 0;
	virtual void misc_spy_message_post(MessageInterface const& msg) = 0;

	void set_listener(EventListenerInterface& listener) { _listener_ptr = &listener; }
	EventListenerInterface* get_def_list_ptr() const { return _listener_ptr; }

private:
	// Borrowed and null until set_listener() runs; a copied object points to the same listener.
	EventListenerInterface* _listener_ptr = nullptr;
};

}  // namespace pengui
