/*
 * Connects a View to its headless window. Native events enter through handle_event_proc, are
 * sorted by class, written into the shared _snapshot and handed to the view's handle_system_event,
 * mostly between the GUI loop's pre and post notifications. Input that arrives while the loop is
 * already processing an event is not delivered, but layout changes are. In the other direction,
 * changes of the frame are reported to the installed desktop, and drawn frames go from the OpenGL
 * part to that desktop or to the headless display. The window may be forgotten before the view
 * dies, after which events are refused.
 */
#include "brn/zwin/headless/ViewImpl.h"

#include "brn/sys/CritSec.h"
#include "brn/task/Event.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zgeo/Rect.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/View.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/EventFnc.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/NativeDesktop.h"
#include "brn/zwin/headless/NativeEvent.h"
#include "brn/zwin/headless/WindowImpl.h"
#include "brn/zwin/opengl/ViewImplOpenGL.h"

#include <exception>
#include <vector>

namespace brn::zwin
{

ViewImpl::ViewImpl(Window& window, View& view)
:	_window(window)
,	_view(view)
,	_window_impl_ptr(&window.use_impl())
,	_opengl_aptr(std::make_unique<ViewImplOpenGL>(*this))
,	_posted_observer("brn.zwin.ViewImpl.posted")
{
	// Events posted through _posted_observer come back on the GUI loop in process_posted.
	_posted_observer.use_event_cb().set<ViewImpl, task::Event, &ViewImpl::process_posted>(*this);
	task::RunLoopGui::use_instance().add(_posted_observer);
	_handler_flag = true;
	_window_impl_ptr->add_subview(*this);
	update_screen_origin();
}

ViewImpl::~ViewImpl()
{
	// Cleared first, so that handle_event_proc refuses events while the view is taken apart.
	_handler_flag = false;
	// Events still queued for it are dropped by the loop.
	task::RunLoopGui::use_instance().remove(_posted_observer);
	if (_window_impl_ptr != nullptr)
	{
		_window_impl_ptr->remove_subview(*this);
	}
}

void ViewImpl::show()
{
	_visible_flag = true;
	notify_desktop();
}

void ViewImpl::set_origin(zgeo::Point const& origin)
{
	// A move only refreshes the cached screen origin and tells the desktop; unlike a resize, it
	// sends the view no layout event.
	_frame_origin = origin;
	update_screen_origin();
	notify_desktop();
}

void ViewImpl::set_bounds(zgeo::Size const& size)
{
	// An unchanged size ends here, so the view gets no layout event for it.
	if (size == _frame_size)
	{
		return;
	}
	_frame_size = size;
	notify_desktop();
	// The native view reports its new frame at once; the cached size
	// follows only through that report.
	NativeEvent event(NativeEvent::Class_CONTROL, NativeEvent::Kind_CONTROL_BOUNDS_CHANGED);
	event._view_ptr = this;
	handle_event_proc(event, this);
}

// Defers the layout event to the GUI loop instead of calling the view from within the caller. The
// class is pushed before the kind, and process_posted must pop them in the same order.
void ViewImpl::post_view_layout_changed()
{
	task::Event& event = task::Event::get("void brn::zwin::ViewImpl::post_view_layout_changed()");
	event.push(int32_t(NativeEvent::Class_CONTROL));
	event.push(int32_t(NativeEvent::Kind_CONTROL_BOUNDS_CHANGED));
	_posted_observer.send(event);
}

void ViewImpl::process_posted(task::Event& event)
{
	const int32_t cls = event.pop<int32_t>();
	const int32_t kind = event.pop<int32_t>();
	NativeEvent native(NativeEvent::Class(cls), kind);
	native._view_ptr = this;
	// Goes through the same entry as direct events, so a view whose window was forgotten in the
	// meantime ignores the posted one.
	handle_event_proc(native, this);
}

void ViewImpl::acquire_keyboard_focus()
{
	if (_window_impl_ptr != nullptr)
	{
		_window_impl_ptr->set_focus_view(this);
	}
}

void ViewImpl::invalidate(zgeo::Rect const& rect)
{
	_opengl_aptr->invalidate(rect);
}

void ViewImpl::vt_init()
{
	_opengl_aptr->vt_init();
}

void ViewImpl::vt_restore()
{
	_opengl_aptr->vt_restore();
}

void ViewImpl::vt_update(zgeo::Size const& size)
{
	_opengl_aptr->vt_update(size);
}

void ViewImpl::vt_draw(bool wait_flag)
{
	_opengl_aptr->vt_draw(wait_flag);
}

// Called on the video thread. It therefore takes the view's position from the locked copy that
// get_screen_origin() reads, not from _frame_origin, which the GUI thread changes.
void ViewImpl::vt_show_frame(ViewImplOpenGL& opengl, std::vector<zgeo::Rect> const& rect_arr)
{
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		// Only what changed travels to the desktop.
		for (zgeo::Rect const& rect : rect_arr)
		{
			int x = int(rect._origin._x);
			int y = int(rect._origin._y);
			int width = int(rect._size._width);
			int height = int(rect._size._height);
			std::vector<uint8_t> rgba;
			if (opengl.read_pixels(x, y, width, height, rgba))
			{
				desktop_ptr->vt_present(
					*this, zgeo::Rect(float(x), float(y), float(width), float(height)), std::move(rgba));
			}
		}
		return;
	}
	HeadlessDisplay& display = HeadlessDisplay::use_instance();
	// For a view at (100, 50) on a main display at (0, 0), the area asked for starts at (-100,
	// -50) in view pixels. Adding the view's origin on presenting turns it back into display
	// coordinates.
	zgeo::Point const origin = get_screen_origin();
	zgeo::Rect const main = display.get_main_bounds();
	// Only what the display can show is read back, in view pixels.
	int x = int(main._origin._x - origin._x);
	int y = int(main._origin._y - origin._y);
	int width = int(main._size._width);
	int height = int(main._size._height);
	std::vector<uint8_t> rgba;
	if (opengl.read_pixels(x, y, width, height, rgba))
	{
		display.present(zgeo::Point(origin._x + float(x), origin._y + float(y)), width, height, rgba);
	}
}

// For a window that goes before its view: the null pointer keeps the destructor from calling
// remove_subview() on it, and the cleared flag makes handle_event_proc turn down later events.
void ViewImpl::forget_window()
{
	_window_impl_ptr = nullptr;
	_handler_flag = false;
}

void ViewImpl::notify_desktop()
{
	NativeDesktop* const desktop_ptr = NativeDesktop::get_active();
	if (desktop_ptr != nullptr && _window_impl_ptr != nullptr)
	{
		desktop_ptr->window_changed(*_window_impl_ptr);
	}
}

// A window at (200, 100) and a frame origin of (10, 20) give (210, 120). The sum is a cached copy,
// so it is stale after a window move until this runs again. Without a window it is the frame
// origin alone. The sum is made before locking, which keeps the video thread's wait short.
void ViewImpl::update_screen_origin()
{
	zgeo::Point origin = _frame_origin;
	if (_window_impl_ptr != nullptr)
	{
		origin._x += _window_impl_ptr->get_origin()._x;
		origin._y += _window_impl_ptr->get_origin()._y;
	}
	sys::CritSec lock(_screen_mutex, true);
	_screen_origin = origin;
}

zgeo::Point ViewImpl::get_screen_origin() const
{
	sys::CritSec lock(_screen_mutex, true);
	return _screen_origin;
}

// The location is read from the event first, then converted from there to this view's coordinates.
zgeo::Point ViewImpl::get_drag_location(NativeEvent const& event) const
{
	return EventFnc::use_instance().get_mouse_view_location(*this, EventFnc::use_instance().get_mouse_location(event));
}

// Adds to data without clearing it, one entry per dragged item, even for an item that has no file
// flavour.
void ViewImpl::process_drag(Data& data, NativeEvent const& event)
{
	if (! event._drag_flag)
	{
		return;
	}
	const unsigned long nbr_items = (unsigned long)(event._drag_item_arr.size());
	for (unsigned long index = 0; index < nbr_items; ++index)
	{
		process_drag_item(data.add_item(), event, index);
	}
}

void ViewImpl::process_drag_item(Data::Item& item, NativeEvent const& event, unsigned long index)
{
	for (auto const& flavour : event._drag_item_arr [index])
	{
		if (flavour.first != NativeEvent::_flavour_file_url)
		{
			continue;
		}
		// An empty flavour is skipped, so it does not replace bytes stored by an earlier one.
		if (! flavour.second.empty())
		{
			item [_uti_file_url] = flavour.second;
		}
	}
}

int32_t ViewImpl::handle_event(NativeEvent& event)
{
	switch (event._class)
	{
	case NativeEvent::Class_MOUSE:
		return handle_mouse_event(event);
	case NativeEvent::Class_KEYBOARD:
		return handle_raw_keyboard_event(event);
	case NativeEvent::Class_TEXT:
		return handle_text_input_event(event);
	case NativeEvent::Class_CONTROL:
		return handle_control_event(event);
	default:
		return NativeEvent::Result_NOT_HANDLED;
	}
}

// The entry point for events, with the view passed as an untyped pointer. Exceptions stop here and
// are logged, so they do not reach the caller; an event whose handler threw is answered as
// handled.
int32_t ViewImpl::handle_event_proc(NativeEvent& event, void* user_ptr)
{
	ViewImpl* const view_ptr = static_cast<ViewImpl*>(user_ptr);
	if (view_ptr == nullptr || ! view_ptr->_handler_flag)
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	try
	{
		return view_ptr->handle_event(event);
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a view event handler: %1%", e.what());
	}
	catch (...)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Exception in a view event handler.");
	}
	return NativeEvent::Result_HANDLED;
}

// Every path answers not handled, whatever the view did with the event, so the caller may go on
// with its own treatment of the mouse.
int32_t ViewImpl::handle_mouse_event(NativeEvent& event)
{
	EventFnc const& fnc = EventFnc::use_instance();
	switch (event._kind)
	{
	case NativeEvent::Kind_MOUSE_DOWN:
		// The focus moves even when the click itself is dropped because another event is being
		// processed.
		acquire_keyboard_focus();
		if (! is_processing())
		{
			within_gui_event([&] {
				const uint32_t button = fnc.get_mouse_button(event);
				// Each of the two buttons has its own click count, so releasing one while the
				// other is held leaves the other's count alone. Further buttons still trigger the
				// loop's notifications but do not reach the view.
				if (button == 1 || button == 2)
				{
					_snapshot._location = fnc.get_mouse_view_location(*this, event);
					(button == 1 ? _snapshot._click_count_1 : _snapshot._click_count_2) = int32_t(fnc.get_click_count(event));
					_view.handle_system_event(_snapshot);
				}
			});
		}
		break;
	case NativeEvent::Kind_MOUSE_UP:
		if (! is_processing())
		{
			within_gui_event([&] {
				const uint32_t button = fnc.get_mouse_button(event);
				if (button == 1 || button == 2)
				{
					(button == 1 ? _snapshot._click_count_1 : _snapshot._click_count_2) = 0;
					_view.handle_system_event(_snapshot);
				}
			});
		}
		break;
	case NativeEvent::Kind_MOUSE_MOVED:
	case NativeEvent::Kind_MOUSE_DRAGGED:
	{
		zgeo::Point const location = fnc.get_mouse_view_location(*this, event);
		zgeo::Rect const bounds(zgeo::Point(), _frame_size);
		if (! is_processing())
		{
			_snapshot._location = location;
			// Drags can go on outside the view: in a view of 200 x 100, a pointer at (210, 50) is
			// delivered with its location and marked as having left.
			if (! bounds.contains(location))
			{
				_snapshot._mouse_exited_flag = true;
			}
			deliver();
		}
		break;
	}
	case NativeEvent::Kind_MOUSE_WHEEL_MOVED:
		if (! is_processing())
		{
			_snapshot._wheel_delta = fnc.get_wheel_delta(event);
			deliver();
		}
		break;
	default:
		break;
	}
	return NativeEvent::Result_NOT_HANDLED;
}

int32_t ViewImpl::handle_raw_keyboard_event(NativeEvent& event)
{
	int32_t action = SystemEvent::KeyAction_NONE;
	switch (event._kind)
	{
	case NativeEvent::Kind_KEY_DOWN:
		action = SystemEvent::KeyAction_PRESSED;
		break;
	case NativeEvent::Kind_KEY_REPEAT:
		action = SystemEvent::KeyAction_REPEATED;
		break;
	case NativeEvent::Kind_KEY_UP:
		action = SystemEvent::KeyAction_RELEASED;
		break;
	case NativeEvent::Kind_KEY_MODIFIERS_CHANGED:
		// Branches off before the processing test below, because the modifier mask must be
		// recorded even when nothing can be delivered.
		return handle_modifiers_changed(event);
	default:
		return NativeEvent::Result_NOT_HANDLED;
	}
	if (is_processing())
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	_snapshot._key = EventFnc::use_instance().get_key(event);
	_snapshot._key_action = action;
	return deliver() ? NativeEvent::Result_HANDLED : NativeEvent::Result_NOT_HANDLED;
}

// Compares masks as plain numbers: going from 1 to 5 is a press, from 5 to 4 a release. An equal
// mask delivers nothing.
int32_t ViewImpl::handle_modifiers_changed(NativeEvent& event)
{
	const uint32_t mask = EventFnc::use_instance().get_key_modifiers(event);
	bool consumed_flag = false;
	if (! is_processing())
	{
		// Only whether the whole mask grew or shrank counts.
		if (mask > _key_modifiers)
		{
			_snapshot._key = EventFnc::use_instance().get_key(event);
			_snapshot._key_action = SystemEvent::KeyAction_PRESSED;
			consumed_flag = deliver();
		}
		else if (mask < _key_modifiers)
		{
			_snapshot._key_action = SystemEvent::KeyAction_RELEASED;
			consumed_flag = deliver();
		}
	}
	// Updated also while another event is processed; otherwise the next change would be compared
	// with an outdated mask.
	_key_modifiers = mask;
	return consumed_flag ? NativeEvent::Result_HANDLED : NativeEvent::Result_NOT_HANDLED;
}

// The typed characters are delivered apart from the key press, which comes through
// handle_raw_keyboard_event. The answer tells whether the view consumed them.
int32_t ViewImpl::handle_text_input_event(NativeEvent& event)
{
	if (event._kind != NativeEvent::Kind_TEXT_UNICODE_FOR_KEY || is_processing())
	{
		return NativeEvent::Result_NOT_HANDLED;
	}
	_snapshot._typed_text = EventFnc::use_instance().get_characters(event);
	return deliver() ? NativeEvent::Result_HANDLED : NativeEvent::Result_NOT_HANDLED;
}

int32_t ViewImpl::handle_control_event(NativeEvent& event)
{
	switch (event._kind)
	{
	case NativeEvent::Kind_CONTROL_BOUNDS_CHANGED:
		// The cached size catches up with the frame here. An event from post_view_layout_changed()
		// comes this way too, so the view can be told of a layout change although its size is the
		// same.
		_size = _frame_size;
		_snapshot._layout_changed_flag = true;
		// Always delivered, without the processing test or notifications.
		_view.handle_system_event(_snapshot);
		return NativeEvent::Result_NOT_HANDLED;
	case NativeEvent::Kind_CONTROL_SET_FOCUS_PART:
		// Only part 0, the focus leaving, concerns the view; other parts are answered as handled
		// without a delivery.
		if (EventFnc::use_instance().get_control_part_code(event) == 0 && ! is_processing())
		{
			_snapshot._keyboard_focus_lost_flag = true;
			deliver();
		}
		return NativeEvent::Result_HANDLED;
	case NativeEvent::Kind_CONTROL_DRAG_ENTER:
	case NativeEvent::Kind_CONTROL_DRAG_WITHIN:
	case NativeEvent::Kind_CONTROL_DRAG_LEAVE:
	case NativeEvent::Kind_CONTROL_DRAG_RECEIVE:
		return handle_drag_event(event);
	case NativeEvent::Kind_CONTROL_TRACKING_AREA_EXITED:
		if (is_window_active() && ! is_processing())
		{
			// Tracking-area events already carry view coordinates in their global location, so no
			// conversion is made here, unlike for the other mouse events.
			_snapshot._location = EventFnc::use_instance().get_mouse_location(event);
			_snapshot._mouse_exited_flag = true;
			deliver();
		}
		return NativeEvent::Result_NOT_HANDLED;
	default:
		return NativeEvent::Result_NOT_HANDLED;
	}
}

int32_t ViewImpl::handle_drag_event(NativeEvent& event)
{
	// The data is gathered on entry, before the processing test, because the later events of the
	// same drag hand over _drag_data without reading their own items.
	if (event._kind == NativeEvent::Kind_CONTROL_DRAG_ENTER)
	{
		process_drag(_drag_data, event);
	}
	zgeo::Point const location = get_drag_location(event);
	if (! is_processing())
	{
		_view.mouse_data_drag_set(_drag_data);
		_snapshot._location = location;
		switch (event._kind)
		{
		case NativeEvent::Kind_CONTROL_DRAG_ENTER:
		case NativeEvent::Kind_CONTROL_DRAG_WITHIN:
			_snapshot._drag_moved_flag = true;
			deliver();
			break;
		// The view sees the leave as a last move together with an exit, and the data is cleared
		// only after it has been delivered.
		case NativeEvent::Kind_CONTROL_DRAG_LEAVE:
			_snapshot._drag_moved_flag = true;
			_snapshot._mouse_exited_flag = true;
			deliver();
			_drag_data.clear();
			break;
		// Only a drop gets here, since handle_control_event passes on just the four drag kinds.
		default:
			_snapshot._key = EventFnc::use_instance().get_key(event);
			_snapshot._data_dropped_flag = true;
			// Tracking-area exits are ignored for an inactive window, so here the drop carries the
			// exit itself.
			if (! is_window_active())
			{
				_snapshot._mouse_exited_flag = true;
			}
			deliver();
			break;
		}
	}
	// Set on every entry, whether or not the view consumed the move or was even told of it.
	if (event._kind == NativeEvent::Kind_CONTROL_DRAG_ENTER)
	{
		event._would_accept_drop_flag = true;
	}
	return NativeEvent::Result_HANDLED;
}

// Hands the current _snapshot to the view as one GUI event and returns whether the view consumed
// it. Callers fill in the snapshot first.
bool ViewImpl::deliver()
{
	bool consumed_flag = false;
	within_gui_event([&] { consumed_flag = _view.handle_system_event(_snapshot); });
	return consumed_flag;
}

// Puts the loop's pre and post notifications around fnc. An exception is passed on after the post
// notification, and handle_event_proc logs it.
template <class F>
void ViewImpl::within_gui_event(F const& fnc)
{
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	loop.notify_pre_gui_event();
	try
	{
		fnc();
	}
	catch (...)
	{
		// The loop must not stay "processing": every later event would be dropped.
		loop.notify_post_gui_event();
		throw;
	}
	loop.notify_post_gui_event();
}

// Handlers test this before they write input into _snapshot, so an event that comes in during a
// delivery does not change the snapshot the view is working on.
bool ViewImpl::is_processing()
{
	return task::RunLoopGui::use_instance().is_processing_event();
}

bool ViewImpl::is_window_active() const
{
	// The null test matters when no window is active either: two null pointers would compare equal
	// and a view without a window would pass for active.
	return _window_impl_ptr != nullptr && HeadlessDisplay::use_instance().get_active_window() == _window_impl_ptr;
}

}  // namespace brn::zwin
