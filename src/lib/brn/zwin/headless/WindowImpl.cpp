/*
 * Keeps the state of one window on the headless desktop and routes native events to its Window or
 * its views. Events enter through dispatch, which picks a route by event class; mouse and window
 * events then pass handle_event_proc, which turns them away before create and after an accepted
 * close. Setters such as set_title and set_origin store the new state before calling
 * notify_desktop, so an active desktop is told when the values are already current. Views are held
 * as plain pointers in _subview_arr, _mouse_down_view_ptr and _focus_view_ptr, and remove_subview
 * clears a view from all three.
 */
#include "brn/zwin/headless/WindowImpl.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/EventFnc.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/MenuBarImpl.h"
#include "brn/zwin/headless/NativeDesktop.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/task/RunLoopGui.h"

#include <algorithm>
#include <exception>

namespace brn::zwin
{

namespace
{

// Toward zero, as the native window takes whole pixels; values from scripts
// may be NaN or out of range, which a plain conversion leaves undefined.
float truncate(float v)
{
	// Below 2^24, so a float holds every whole number in the range exactly, and the conversion to
	// int cannot overflow.
	constexpr float LIMIT = 1e7f;
	// Negated so that NaN, which fails every comparison, enters this branch too and becomes 0;
	// -3.9 goes on to the conversion and gives -3.
	if (! (v > -LIMIT))
	{
		return (v != v) ? 0 : -LIMIT;
	}
	return (v < LIMIT) ? float(int(v)) : LIMIT;
}

}  // namespace

WindowImpl::WindowImpl(Window& window)
:	_window(window)
{
}

// Views still in the list hold a pointer to this window, so each is told to forget it before the
// memory goes.
WindowImpl::~WindowImpl()
{
	HeadlessDisplay::use_instance().remove_window(*this);
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		desktop_ptr->window_gone(*this);
	}
	for (ViewImpl* view_ptr : _subview_arr)
	{
		view_ptr->forget_window();
	}
}

void WindowImpl::set_class_no_decoration()
{
	_window_class = WindowClass_SIMPLE;
}

// Flags only add bits to the defaults: a later call with false does not take an attribute away.
// Close box and resizable together turn 0x2080000 into 0x12080011.
void WindowImpl::set_properties(bool close_box_flag, bool zoom_flag, bool collapse_flag, bool resizable_flag)
{
	if (close_box_flag)
	{
		_attributes |= Attribute_CLOSE_BOX;
	}
	if (zoom_flag)
	{
		_attributes |= Attribute_FULL_ZOOM;
	}
	if (collapse_flag)
	{
		_attributes |= Attribute_COLLAPSE_BOX;
	}
	if (resizable_flag)
	{
		_attributes |= Attribute_RESIZABLE;
	}
}

// Starts at the zero origin with a 1 by 1 content, overwriting any origin or size set earlier, so
// place and size have to be set after this call. The window stays hidden until show.
void WindowImpl::create()
{
	_origin = zgeo::Point();
	_size = zgeo::Size(1, 1);
	_created_flag = true;
	_handler_flag = true;
	HeadlessDisplay::use_instance().add_window(*this);
	notify_desktop();
}

void WindowImpl::show()
{
	_shown_flag = true;
	HeadlessDisplay::use_instance().bring_to_front(*this);
	notify_desktop();
}

void WindowImpl::hide()
{
	_shown_flag = false;
	notify_desktop();
}

void WindowImpl::set_title(std::string const& title)
{
	_title = title;
	notify_desktop();
}

void WindowImpl::set_origin(zgeo::Point const& origin)
{
	_origin = zgeo::Point(truncate(origin._x), truncate(origin._y));
	// The views' screen origins follow from this one, so they are refreshed before the desktop
	// hears of the move.
	update_view_origins();
	notify_desktop();
}

void WindowImpl::set_bounds(zgeo::Size const& size)
{
	zgeo::Size const trunc(truncate(size._width), truncate(size._height));
	// Compared after truncation: going from 300.2 to 300.8 is no change and sends no event. This
	// also ends the recursion if a bounds handler sets the same size again, since _size is stored
	// before the event goes out.
	if (trunc == _size)
	{
		return;
	}
	_size = trunc;
	notify_desktop();
	if (_created_flag)
	{
		// The native window reports its new bounds at once.
		NativeEvent event(NativeEvent::Class_WINDOW, NativeEvent::Kind_WINDOW_BOUNDS_CHANGED);
		handle_event_proc(event, this);
	}
}

zgeo::Size WindowImpl::get_bounds() const
{
	return _size;
}

void WindowImpl::window_bounds_changed()
{
	// The list may change while views resize.
	std::vector<ViewImpl*> const view_arr = _subview_arr;
	for (ViewImpl* view_ptr : view_arr)
	{
		view_ptr->use_view().window_layout_changed();
	}
}

// Does nothing while the GUI loop is already processing an event; otherwise all views are told
// within a single pair of pre and post notifications.
void WindowImpl::user_input_lost()
{
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	if (loop.is_processing_event())
	{
		return;
	}
	loop.notify_pre_gui_event();
	// Iterates over a copy, because adding or removing a subview in a callback would invalidate
	// iterators into the member list.
	std::vector<ViewImpl*> const view_arr = _subview_arr;
	for (ViewImpl* view_ptr : view_arr)
	{
		view_ptr->use_view().user_input_lost();
	}
	loop.notify_post_gui_event();
}

void WindowImpl::add_subview(ViewImpl& view)
{
	_subview_arr.push_back(&view);
	notify_desktop();
}

// Also drops the mouse and focus pointers to the view, which would otherwise dangle once it is
// destroyed. The view gets no focus-lost event here, and removing one that is not in the list is
// harmless.
void WindowImpl::remove_subview(ViewImpl& view)
{
	_subview_arr.erase(std::remove(_subview_arr.begin(), _subview_arr.end(), &view), _subview_arr.end());
	if (_mouse_down_view_ptr == &view)
	{
		_mouse_down_view_ptr = nullptr;
	}
	if (_focus_view_ptr == &view)
	{
		_focus_view_ptr = nullptr;
	}
	notify_desktop();
}

ViewImpl* WindowImpl::find_view(zgeo::Point const& window_location) const
{
	// Walks from the back because the list is bottom first: where two shown views overlap, the one
	// added later wins.
	for (auto it = _subview_arr.rbegin(); it != _subview_arr.rend(); ++it)
	{
		ViewImpl* const view_ptr = *it;
		zgeo::Size const size = view_ptr->get_frame_size();
		if (view_ptr->is_visible() && zgeo::Rect(view_ptr->get_origin(), size).contains(window_location))
		{
			return view_ptr;
		}
	}
	return nullptr;
}

void WindowImpl::set_focus_view(ViewImpl* view_ptr)
{
	ViewImpl* const old_ptr = _focus_view_ptr;
	// Stored before either view is told, so get_focus_view already gives the new view inside both
	// handlers. The old view hears of its loss before the new one hears of its gain.
	_focus_view_ptr = view_ptr;
	if (old_ptr == view_ptr)
	{
		return;
	}
	if (old_ptr != nullptr)
	{
		NativeEvent event(NativeEvent::Class_CONTROL, NativeEvent::Kind_CONTROL_SET_FOCUS_PART);
		event._part_code = 0;
		ViewImpl::handle_event_proc(event, old_ptr);
	}
	if (view_ptr != nullptr)
	{
		NativeEvent event(NativeEvent::Class_CONTROL, NativeEvent::Kind_CONTROL_SET_FOCUS_PART);
		event._part_code = -1;
		ViewImpl::handle_event_proc(event, view_ptr);
	}
}

int32_t WindowImpl::dispatch(NativeEvent& event)
{
	switch (event._class)
	{
	case NativeEvent::Class_MOUSE:
	case NativeEvent::Class_WINDOW:
		return handle_event_proc(event, this);
	case NativeEvent::Class_KEYBOARD:
	{
		// Key equivalents go to the menus before the focus view, and what
		// neither took to the window itself.
		if (MenuBarImpl::use_instance().handle_key_event(event, _focus_view_ptr) == NativeEvent::Result_HANDLED)
		{
			return NativeEvent::Result_HANDLED;
		}
		const int32_t result = (_focus_view_ptr != nullptr)
			? ViewImpl::handle_event_proc(event, _focus_view_ptr)
			: int32_t(NativeEvent::Result_NOT_HANDLED);
		// The window's own keys come last: they are tried only if the menus and the focus view, if
		// there is one, left the event unhandled.
		return (result == NativeEvent::Result_NOT_HANDLED && offer_key(event))
			? int32_t(NativeEvent::Result_HANDLED) : result;
	}
	case NativeEvent::Class_TEXT:
		return (_focus_view_ptr != nullptr)
			? ViewImpl::handle_event_proc(event, _focus_view_ptr)
			: int32_t(NativeEvent::Result_NOT_HANDLED);
	case NativeEvent::Class_CONTROL:
	{
		ViewImpl* view_ptr = event._view_ptr;
		if (view_ptr == nullptr)
		{
			view_ptr = find_view(EventFnc::use_instance().get_mouse_window_location(*this, event));
		}
		return (view_ptr != nullptr)
			? ViewImpl::handle_event_proc(event, view_ptr)
			: int32_t(NativeEvent::Result_NOT_HANDLED);
	}
	default:
		return NativeEvent::Result_NOT_HANDLED;
	}
}

// A press over a view makes it the target of the following events other than moves, up to and
// including the release, even when the mouse has left its frame. Moves go to the view under the
// mouse instead. A wheel event goes to the pressed view if there is one, else to the one under the
// mouse.
int32_t WindowImpl::handle_mouse_event(NativeEvent& event)
{
	ViewImpl* target_ptr = nullptr;
	if (event._kind == NativeEvent::Kind_MOUSE_DOWN)
	{
		ViewImpl* const under_ptr = find_view(EventFnc::use_instance().get_mouse_window_location(*this, event));
		if (under_ptr != nullptr)
		{
			_mouse_down_view_ptr = under_ptr;
		}
	}
	if (event._kind == NativeEvent::Kind_MOUSE_MOVED)
	{
		target_ptr = find_view(EventFnc::use_instance().get_mouse_window_location(*this, event));
	}
	else
	{
		target_ptr = _mouse_down_view_ptr;
	}
	if (target_ptr == nullptr && event._kind == NativeEvent::Kind_MOUSE_WHEEL_MOVED)
	{
		// Left to the system's standard handling, which sends it to the view
		// under the mouse.
		target_ptr = find_view(EventFnc::use_instance().get_mouse_window_location(*this, event));
	}
	int32_t result = NativeEvent::Result_NOT_HANDLED;
	if (target_ptr != nullptr)
	{
		result = ViewImpl::handle_event_proc(event, target_ptr);
	}
	if (event._kind == NativeEvent::Kind_MOUSE_UP && target_ptr != nullptr)
	{
		// Cleared only after delivery, so the pressed view still gets its release.
		_mouse_down_view_ptr = nullptr;
	}
	return result;
}

int32_t WindowImpl::handle_event(NativeEvent& event)
{
	if (event._class == NativeEvent::Class_MOUSE)
	{
		return handle_mouse_event(event);
	}
	if (event._class != NativeEvent::Class_WINDOW)
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	switch (event._kind)
	{
	case NativeEvent::Kind_WINDOW_BOUNDS_CHANGED:
		_window.window_bounds_changed();
		return NativeEvent::Result_HANDLED;
	case NativeEvent::Kind_WINDOW_CLOSE:
		// The results read the other way round from what one might expect: a refused close returns
		// handled, which stops the system from closing the window, and an accepted one returns not
		// handled so that the system goes on.
		if (! _window.req_close())
		{
			return NativeEvent::Result_HANDLED;
		}
		// Accepted: the system closes and disposes of the window.
		_handler_flag = false;
		_created_flag = false;
		_shown_flag = false;
		HeadlessDisplay::use_instance().remove_window(*this);
		notify_desktop();
		return NativeEvent::Result_NOT_HANDLED;
	default:
		return NativeEvent::Result_NOT_HANDLED;
	}
}

// Stops exceptions from reaching the native caller. An event whose handler threw counts as
// handled, so a close request that failed halfway does not go on to the system's closing.
int32_t WindowImpl::handle_event_proc(NativeEvent& event, void* user_ptr)
{
	WindowImpl* const window_ptr = static_cast<WindowImpl*>(user_ptr);
	if (window_ptr == nullptr || ! window_ptr->_handler_flag)
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	try
	{
		return window_ptr->handle_event(event);
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a window event handler: %1%", e.what());
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a window event handler.");
	}
	return NativeEvent::Result_HANDLED;
}

// Presses and repeats only, and not while the GUI loop handles an event (a
// modal dialog's loop holds input back): the window's keys act like input.
bool WindowImpl::offer_key(NativeEvent const& event)
{
	if (event._kind != NativeEvent::Kind_KEY_DOWN && event._kind != NativeEvent::Kind_KEY_REPEAT)
	{
		return false;
	}
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	if (loop.is_processing_event())
	{
		return false;
	}
	const Key key = EventFnc::use_instance().get_key(event);
	// Stays false if the handler throws a standard exception; that is caught here so that the post
	// notification still matches the pre one.
	bool taken_flag = false;
	loop.notify_pre_gui_event();
	try
	{
		taken_flag = _window.key_not_taken(key, event._kind == NativeEvent::Kind_KEY_REPEAT);
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a window key handler: %1%", e.what());
	}
	loop.notify_post_gui_event();
	return taken_flag;
}

void WindowImpl::notify_desktop()
{
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		desktop_ptr->window_changed(*this);
	}
}

void WindowImpl::update_view_origins()
{
	for (ViewImpl* view_ptr : _subview_arr)
	{
		view_ptr->update_screen_origin();
	}
}

}  // namespace brn::zwin
