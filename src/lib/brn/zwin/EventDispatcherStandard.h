/*
 * Splits events by type among six parts that serve the same frame object. Handlers are bound on
 * the parts themselves; get_cnt then lets each part add its own counts, and dispatch passes an
 * event to at most one part, which may filter further, by pass for instance.
 */
#pragma once

#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventDispatcherStandardConduct.h"
#include "brn/zwin/EventDispatcherStandardCustom.h"
#include "brn/zwin/EventDispatcherStandardData.h"
#include "brn/zwin/EventDispatcherStandardKeyboard.h"
#include "brn/zwin/EventDispatcherStandardMouse.h"
#include "brn/zwin/EventDispatcherStandardUserInput.h"

namespace brn::zwin
{

// The dispatcher a frame class T embeds: routes each event type to the part
// that serves it. Bind every handler before Frame::add, which counts them.
template <class T>
class EventDispatcherStandard : public EventDispatcher
{
public:
	explicit EventDispatcherStandard(T& frame)
	:	_mouse(frame)
	,	_keyboard(frame)
	,	_user_input(frame)
	,	_conduct(frame)
	,	_custom(frame)
	,	_data(frame)
	,	_frame(frame)
	{
	}

	void get_cnt(EventTypeCounter& cnt) override
	{
		_mouse.get_cnt(cnt);
		_keyboard.get_cnt(cnt);
		_user_input.get_cnt(cnt);
		_conduct.get_cnt(cnt);
		_custom.get_cnt(cnt);
		_data.get_cnt(cnt);
	}

	void dispatch(Event& event) override
	{
		const int32_t type = event.get_type();
		// The ranges rely on the order of Event::Type: 0 to 4 go to the mouse part, 5 to 9 to the
		// keyboard part. A type added to the enum must keep these ranges intact. Type_NONE, which
		// is -1, matches no branch and is dropped.
		if (type >= Event::Type_MOUSE_MOVED && type <= Event::Type_MOUSE_CATCH_CAPTURE)
		{
			_mouse.dispatch(event);
		}
		else if (type >= Event::Type_KEY_PRESSED && type <= Event::Type_KEYBOARD_CATCH_FOCUS)
		{
			_keyboard.dispatch(event);
		}
		else if (type == Event::Type_USER_INPUT_LOST)
		{
			_user_input.dispatch(event);
		}
		else if (type == Event::Type_CONDUCT_CHANGED)
		{
			_conduct.dispatch(event);
		}
		else if (type == Event::Type_CUSTOM_SENT)
		{
			_custom.dispatch(event);
		}
		else if (type == Event::Type_DATA_DROPPED)
		{
			_data.dispatch(event);
		}
	}

	T& use_frame() const { return _frame; }

	// Public because there are no forwarding setters here.
	EventDispatcherStandardMouse<T> _mouse;
	EventDispatcherStandardKeyboard<T> _keyboard;
	EventDispatcherStandardUserInput<T> _user_input;
	EventDispatcherStandardConduct<T> _conduct;
	EventDispatcherStandardCustom<T> _custom;
	EventDispatcherStandardData<T> _data;

private:
	// Held by reference, so the frame must outlive the dispatcher.
	T& _frame;
};

}  // namespace brn::zwin
