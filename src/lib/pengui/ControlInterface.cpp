/*
 * Routes messages through a control and lets its listeners watch them and arbitrate its value.
 * send_message shows a message to the listeners, dispatch picks one handler by the message's
 * class, and the default handlers for upward requests pass it to the owning group. Value changes
 * take another path: the listeners may refuse, then rewrite the value, and the stored result
 * usually leads to a redraw request sent through send_message again. Both paths walk the same
 * listener list, so a shared flag blocks changes to it meanwhile.
 */
#include "pengui/ControlInterface.h"

#include "pengui/ClearTimer.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Disconnecting.h"
#include "pengui/EventListenerInterface.h"
#include "pengui/Invalidate.h"
#include "pengui/KeyPressed.h"
#include "pengui/MenuRequest.h"
#include "pengui/MouseCapture.h"
#include "pengui/MouseCaptureLost.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseDirectCapture.h"
#include "pengui/MouseDirectMove.h"
#include "pengui/MouseDirectRelease.h"
#include "pengui/MouseMove.h"
#include "pengui/MouseRelease.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/RedrawBegin.h"
#include "pengui/RedrawEnd.h"
#include "pengui/SetTimer.h"
#include "pengui/ShowObject.h"
#include "pengui/TextInputFinished.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace pengui
{

// Sets the listener-call flag for its lifetime and restores the previous
// state, so nested calls keep the guard until the outermost one ends.
class ControlInterface::ListenerCall
{
public:
	explicit ListenerCall(bool& flag) : _flag(flag), _old_flag(flag) { _flag = true; }
	~ListenerCall() { _flag = _old_flag; }
	ListenerCall(ListenerCall const&) = delete;
	ListenerCall& operator=(ListenerCall const&) = delete;

private:
	bool& _flag;
	bool const _old_flag;
};

ControlInterface::ControlInterface(Coord2D const& pos, EventListenerInterface* listener_ptr,
                                   double val, Coord2D const& size)
:	BoundingBoxDefaultChecker(size)
,	_val(val)
,	_rel_pos(pos)
{
	// The derived part is not built yet, so a virtual call made from set_ci reaches only this
	// class's versions.
	set_listener(listener_ptr);
}

ControlInterface::~ControlInterface()
{
	if (_group_ptr != nullptr)
	{
		_group_ptr->forget(*this);
	}
}

bool ControlInterface::check_point(Coord2D const& p) const
{
	// The box is local to the control. For a control at (100, 50), the window point (110, 55) is
	// tested as (10, 5).
	return BoundingBoxDefaultChecker::check_point(p - _abs_pos);
}

void ControlInterface::refresh_display()
{
	invalidate_all();
}

int ControlInterface::send_message(MessageInterface& msg)
{
	// The guard covers dispatch as well as the two loops, so a handler that tries to change the
	// listeners throws. It is also restored if something below throws.
	ListenerCall const call(_listener_call_flag);
	for (auto* listener_ptr : _listener_arr)
	{
		listener_ptr->spy_message_pre(msg);
	}
	int const ret = dispatch(msg);
	for (auto* listener_ptr : _listener_arr)
	{
		listener_ptr->spy_message_post(msg);
	}
	return ret;
}

// First match wins. Timer ticks are nearly all an open editor receives at
// rest: their exact class is tested first, a cheap comparison where each
// failed cast below walks the class graph of the message.
int ControlInterface::dispatch(MessageInterface& msg)
{
	if (typeid(msg) == typeid(Notify))
	{
		return notify(static_cast<Notify&>(msg));
	}
	if (auto* p = dynamic_cast<Invalidate*>(&msg))
	{
		return invalidate(*p);
	}
	if (auto* p = dynamic_cast<Redraw*>(&msg))
	{
		return _shown_flag ? redraw(*p) : 0;
	}
	if (auto* p = dynamic_cast<RedrawBegin*>(&msg))
	{
		return _shown_flag ? redraw_begin(*p) : 0;
	}
	if (auto* p = dynamic_cast<RedrawEnd*>(&msg))
	{
		return _shown_flag ? redraw_end(*p) : 0;
	}
	// A separate flag is needed because a handler may return any number, 0 and -1 included, so the
	// result cannot say whether the class was recognised.
	bool found_flag = true;
	int const ret = dispatch_mouse(msg, found_flag);
	if (found_flag)
	{
		return ret;
	}
	found_flag = true;
	return dispatch_timer_and_other(msg, found_flag);
}

int ControlInterface::dispatch_mouse(MessageInterface& msg, bool& found_flag)
{
	if (auto* p = dynamic_cast<MouseCapture*>(&msg))
	{
		return mouse_capture(*p);
	}
	if (auto* p = dynamic_cast<MouseRelease*>(&msg))
	{
		return mouse_release(*p);
	}
	if (auto* p = dynamic_cast<MouseCaptureLost*>(&msg))
	{
		return mouse_capture_lost(*p);
	}
	if (auto* p = dynamic_cast<MouseMove*>(&msg))
	{
		return mouse_move(*p);
	}
	if (auto* p = dynamic_cast<MouseClick*>(&msg))
	{
		// A disabled control still receives the click, without activating.
		if (p->get_state() != MouseMessage::MouseState_RELEASED && _enabled_flag)
		{
			// Activation comes before the click handler, which therefore already sees the control
			// as activated.
			activate();
		}
		return mouse_click(*p);
	}
	found_flag = false;
	return 0;
}

int ControlInterface::dispatch_timer_and_other(MessageInterface& msg, bool& found_flag)
{
	if (auto* p = dynamic_cast<SetTimer*>(&msg))
	{
		return set_timer(*p);
	}
	if (auto* p = dynamic_cast<ClearTimer*>(&msg))
	{
		return clear_timer(*p);
	}
	// Only classes derived from Notify get this far; Notify itself was taken at the top of
	// dispatch.
	if (auto* p = dynamic_cast<Notify*>(&msg))
	{
		return notify(*p);
	}
	if (auto* p = dynamic_cast<KeyPressed*>(&msg))
	{
		return key_pressed(*p);
	}
	if (auto* p = dynamic_cast<TextInputFinished*>(&msg))
	{
		return text_input_finished(*p);
	}
	if (auto* p = dynamic_cast<ShowObject*>(&msg))
	{
		// Set before the hook so that show_object sees the new state. A gesture in progress is
		// stopped only after the hook, and only on hiding.
		_shown_flag = p->is_shown();
		int const ret = show_object(*p);
		if (!_shown_flag)
		{
			stop_user_action();
		}
		return ret;
	}
	if (auto* p = dynamic_cast<Disconnecting*>(&msg))
	{
		return disconnecting(*p);
	}
	if (auto* p = dynamic_cast<MouseDirectCapture*>(&msg))
	{
		return mouse_direct_capture(*p);
	}
	if (auto* p = dynamic_cast<MouseDirectRelease*>(&msg))
	{
		return mouse_direct_release(*p);
	}
	if (auto* p = dynamic_cast<MouseDirectMove*>(&msg))
	{
		return mouse_direct_move(*p);
	}
	if (auto* p = dynamic_cast<MouseWheelMove*>(&msg))
	{
		return mouse_wheel_move(*p);
	}
	if (auto* p = dynamic_cast<MenuRequest*>(&msg))
	{
		// There is no return here: the request goes on to the test below and, being an upward
		// message, travels to the group with the control's window box attached.
		p->anchor_once(get_box().moved(_abs_pos));
	}
	// Catches upward messages that have no handler of their own, so a new kind passes through
	// without a change here.
	if (dynamic_cast<MessageUp*>(&msg) != nullptr)
	{
		return send_to_group(msg);
	}
	found_flag = false;
	return -1;
}

int ControlInterface::send_to_group(MessageInterface& msg)
{
	return (_group_ptr != nullptr) ? _group_ptr->send_message(msg) : -1;
}

void ControlInterface::check_not_in_listener_call(char const* fnc_name) const
{
	if (_listener_call_flag)
	{
		throw std::runtime_error(
			std::string("pengui::ControlInterface::") + fnc_name + "() : Recursive call.");
	}
}

void ControlInterface::set_listener(EventListenerInterface* listener_ptr)
{
	// Checked before the list is cleared, so a refused call leaves the listeners as they were.
	check_not_in_listener_call("set_listener");
	_listener_arr.clear();
	if (listener_ptr != nullptr)
	{
		_listener_arr.push_back(listener_ptr);
		listener_ptr->set_ci(*this);
	}
}

void ControlInterface::push_back_listener(EventListenerInterface* listener_ptr)
{
	check_not_in_listener_call("push_back_listener");
	if (listener_ptr != nullptr)
	{
		// Duplicates are accepted here, and a listener added twice is called twice in each round.
		_listener_arr.push_back(listener_ptr);
		listener_ptr->set_ci(*this);
	}
}

void ControlInterface::push_back_listener_unique(EventListenerInterface* listener_ptr)
{
	// A listener already present moves to the end of the list, which changes its turn in the value
	// chain and possibly which one get_listener returns.
	remove_listener(listener_ptr);
	push_back_listener(listener_ptr);
}

void ControlInterface::remove_listener(EventListenerInterface* listener_ptr)
{
	check_not_in_listener_call("remove_listener");
	std::erase(_listener_arr, listener_ptr);
}

EventListenerInterface* ControlInterface::get_listener() const
{
	return _listener_arr.empty() ? nullptr : _listener_arr.front();
}

EventListenerInterface* ControlInterface::get_listener(int index) const
{
	return (index >= 0 && index < get_nbr_listeners()) ? _listener_arr[index] : nullptr;
}

bool ControlInterface::ask_listeners(int priority)
{
	// Stops at the first refusal, so later listeners are not asked. With no listeners the answer
	// is yes.
	return std::all_of(_listener_arr.begin(), _listener_arr.end(),
		[priority] (EventListenerInterface* l) { return l->can_num_val_be_changed(priority); });
}

bool ControlInterface::set_val_user(double val, int priority)
{
	return set_val(val, priority, true);
}

bool ControlInterface::set_val_auto(double val, int priority)
{
	return set_val(val, priority, false);
}

// Veto first, then the kind-specific hooks chained, then change_num_val chained.
bool ControlInterface::set_val(double val, int priority, bool user_flag)
{
	ListenerCall const call(_listener_call_flag);
	if (!ask_listeners(priority))
	{
		return false;
	}
	// Each listener receives the previous one's result. If the first halves and the second adds
	// 0.1, a request for 0.8 becomes 0.4 and then 0.5. No range is enforced here.
	for (auto* listener_ptr : _listener_arr)
	{
		val = user_flag ? listener_ptr->change_num_val_user(val, priority)
		                : listener_ptr->change_num_val_auto(val, priority);
	}
	for (auto* listener_ptr : _listener_arr)
	{
		val = listener_ptr->change_num_val(val, priority);
	}
	// Stored only after the last hook, so get_val called from a hook still returns the old value.
	_val = val;
	// Switching auto update off holds back the redraw for user changes only; automatic changes
	// still ask for one.
	if (_auto_update_flag || !user_flag)
	{
		refresh_display();
	}
	return true;
}

bool ControlInterface::reserve_val(int priority)
{
	ListenerCall const call(_listener_call_flag);
	if (!ask_listeners(priority))
	{
		return false;
	}
	bool ret = true;
	for (auto* listener_ptr : _listener_arr)
	{
		ret = listener_ptr->reserve_num_val(priority);
	}
	return ret;
}

void ControlInterface::release_val(int priority)
{
	ListenerCall const call(_listener_call_flag);
	for (auto* listener_ptr : _listener_arr)
	{
		listener_ptr->release_num_val(priority);
	}
}

void ControlInterface::send_custom_event(long code, void* data_ptr)
{
	ListenerCall const call(_listener_call_flag);
	for (auto* listener_ptr : _listener_arr)
	{
		// The same pointer goes to each listener in turn, so one listener sees what an earlier one
		// changed in the data. Ownership is not taken here.
		listener_ptr->send_custom_event(code, data_ptr);
	}
}

void ControlInterface::enable()
{
	do_enable(true);
	_enabled_flag = true;
}

void ControlInterface::disable()
{
	// The hook and stop_user_action run before the flag changes, so is_enable still gives the old
	// state inside them.
	do_enable(false);
	stop_user_action();
	_enabled_flag = false;
}

void ControlInterface::activate()
{
	_activated_flag = true;
	{
		// The guard ends with this block, so do_activate may change the listeners, unless the
		// activation came from a click, where send_message still holds its own guard.
		ListenerCall const call(_listener_call_flag);
		for (auto* listener_ptr : _listener_arr)
		{
			listener_ptr->activate();
		}
	}
	do_activate(true);
}

void ControlInterface::deactivate()
{
	// Same order as activate: flag, listeners, then the hook.
	_activated_flag = false;
	{
		ListenerCall const call(_listener_call_flag);
		for (auto* listener_ptr : _listener_arr)
		{
			listener_ptr->deactivate();
		}
	}
	do_activate(false);
}

void ControlInterface::highlight(int level, bool on)
{
	_highlight.set(level, on);
	do_highlight(level, on);
}

void ControlInterface::set_rel_coord(Coord2D const& pos)
{
	_rel_pos = pos;
	// Outside a group or while hidden, only the relative position changes, and the absolute one
	// waits for refresh_coord. With the group at (100, 50), pos (10, 5) gives (110, 55). No redraw
	// is requested, so the caller must invalidate the old and new areas.
	if (_group_ptr != nullptr && _shown_flag)
	{
		_abs_pos = _group_ptr->get_coord() + pos;
	}
}

void ControlInterface::set_top_layer_nbr_pic(int nbr)
{
	// A negative count becomes 0. Slots that survive the resize are marked empty too, so their
	// pictures must be set again before they are drawn.
	_top_layer_arr.resize(std::max(nbr, 0));
	for (auto& slot : _top_layer_arr)
	{
		slot.second = true;
	}
}

void ControlInterface::set_top_layer_pic(int index, Picture const& pic)
{
	if (index >= 0 && index < get_top_layer_nbr_pic())
	{
		_top_layer_arr[index] = std::make_pair(pic, false);
	}
}

void ControlInterface::set_cur_top_layer_pic(int index)
{
	// Not checked against the slots: redraw_top_layer does that, so an index such as -1 simply
	// shows no overlay.
	_cur_top_layer = index;
	invalidate_all();
}

void ControlInterface::set_top_layer_offset(int x, int y)
{
	_top_layer_offset_x = x;
	_top_layer_offset_y = y;
}

int ControlInterface::redraw_top_layer(Redraw& msg, int dx, int dy)
{
	// The empty flag is read last because the index must first be known to lie inside the array.
	if (!_top_layer_enabled_flag || _cur_top_layer < 0
	    || _cur_top_layer >= get_top_layer_nbr_pic() || _top_layer_arr[_cur_top_layer].second)
	{
		return 0;
	}
	Rect const& dest = msg.get_dest_rect();
	// Gives the corner of the redrawn area relative to the control, plus the offsets. With the
	// control at x 100, an area starting at 120 and an offset of 5, x is 25.
	float const x = float(dest.left - _abs_pos.x + _top_layer_offset_x + dx);
	float const y = float(dest.top - _abs_pos.y + _top_layer_offset_y + dy);
	Coord2D const size(dest.right - dest.left, dest.bottom - dest.top);
	_top_layer_arr[_cur_top_layer].first.blit_subpix(x, y, size, msg.get_rend_buf_ref());
	return 0;
}

int ControlInterface::invalidate(Invalidate& msg)
{
	return send_to_group(msg);
}

int ControlInterface::mouse_capture(MouseCapture& msg)
{
	return send_to_group(msg);
}

int ControlInterface::mouse_release(MouseRelease& msg)
{
	return send_to_group(msg);
}

int ControlInterface::set_timer(SetTimer& msg)
{
	return send_to_group(msg);
}

int ControlInterface::clear_timer(ClearTimer& msg)
{
	return send_to_group(msg);
}

int ControlInterface::mouse_direct_capture(MouseDirectCapture& msg)
{
	return send_to_group(msg);
}

int ControlInterface::mouse_direct_release(MouseDirectRelease& msg)
{
	return send_to_group(msg);
}

int ControlInterface::invalidate_all()
{
	// A control starts hidden, so this does nothing until a ShowObject message has shown it.
	if (!_shown_flag)
	{
		return 0;
	}
	Invalidate msg(get_box().moved(_abs_pos));
	// Sent as an ordinary message rather than straight to the group, so listeners see it and an
	// override of invalidate can intercept it.
	return send_message(msg);
}

}  // namespace pengui
