/*
 * Runs a view's input, focus, timers and layout on the GUI thread and leaves its drawing to the
 * video thread. Input calls bracket their work with pre_action and post_action, fill the one
 * shared Event and send it through the root frame. Requests that must run later are posted to the
 * GUI loop and come back through process. The constructor and destructor wait for the video
 * thread's vt_init and vt_restore.
 */
#include "brn/zwin/View.h"

#include "brn/sys/TimerReliable.h"
#include "brn/task/Event.h"
#include "brn/task/RunLoopGui.h"
#include "brn/zgeo/Rect.h"
#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Application.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/Event.h"
#include "brn/zwin/Frame.h"
#include "brn/zwin/FrameBin.h"
#include "brn/zwin/Key.h"
#include "brn/zwin/Primitive.h"
#include "brn/zwin/SystemEventMgr.h"
#include "brn/zwin/TimerManager.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/Window.h"
#include "brn/zwin/headless/ViewImpl.h"

#include <exception>

namespace brn::zwin
{

View::View(Window& window)
:	_postponed_observer("brn.zwin.View.postponed")
,	_gui_timer("brn.zwin.View.gui_timer")
,	_window(window)
,	_impl_aptr(std::make_unique<ViewImpl>(window, *this))
,	_timer_manager_aptr(std::make_unique<TimerManager>())
,	_event_aptr(std::make_unique<Event>())
,	_system_event_mgr_aptr(std::make_unique<SystemEventMgr>(*this))
{
	_postponed_observer.use_event_cb().set<View, task::Event, &View::process>(*this);
	_gui_timer.set_periodic(GUI_TIMER_PERIOD_S);
	_gui_timer.use_fire_cb().set<View, &View::timer_notify>(*this);

	VideoThread& video_thread = VideoThread::use_instance();
	video_thread.add(*this);
	// Waits for vt_init on the video thread, so the drawing side has been tried before the impl is
	// sized, focused and shown below.
	video_thread.wait_answer(_init_sync);

	_root_frame_ptr = new Frame("root");
	_root_frame_ptr->bind_root(*this);

	_impl_aptr->set_origin(zgeo::Point());
	video_thread.update(*this);
	set_bounds(window.get_bounds());

	_impl_aptr->acquire_keyboard_focus();
	_impl_aptr->post_view_layout_changed();
	_impl_aptr->show();

	// Added last, so that the loop cannot call timer_notify or process on a half-built view.
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	loop.add(_postponed_observer);
	loop.add(_gui_timer);
}

View::~View()
{
	task::RunLoopGui& loop = task::RunLoopGui::use_instance();
	loop.remove(_gui_timer);
	loop.remove(_postponed_observer);

	// The member is cleared before the frame is unbound, so calls that come back into the view
	// meanwhile find no root and skip it.
	Frame* const root_ptr = _root_frame_ptr;
	_root_frame_ptr = nullptr;
	root_ptr->unbind_root();
	root_ptr->remove_from_parents();
	root_ptr->set_destroyable();
	FrameBin::use_instance().recycle();

	VideoThread& video_thread = VideoThread::use_instance();
	// vt_restore signals only if the removal was posted. Without this test the wait would never
	// end once the video thread has stopped.
	if (video_thread.remove(*this))
	{
		video_thread.wait_answer(_restore_sync);
	}
}

zgeo::Size View::get_bounds() const
{
	return _impl_aptr->get_bounds();
}

// The impl takes the size first, since the root frame reads it back from there. Setting the
// pending flag makes notify_layout_changed post one REFRESH at once outside an action. Inside one
// the flag stays set and post_action posts a single REFRESH, however many changes there were.
void View::set_bounds(zgeo::Size const& size)
{
	_impl_aptr->set_bounds(size);
	VideoThread::use_instance().update(*this);
	if (_root_frame_ptr != nullptr)
	{
		_root_frame_ptr->set_bounds(_impl_aptr->get_bounds());
	}
	_layout_changed_cb.signal();
	_layout_change_pending_flag = true;
	notify_layout_changed();
}

void View::window_layout_changed()
{
	set_bounds(_window.get_bounds());
}

// Applies a size the impl already has, so unlike set_bounds it neither writes to the impl nor
// posts a refresh.
void View::view_layout_changed()
{
	if (_root_frame_ptr != nullptr)
	{
		_root_frame_ptr->set_bounds(_impl_aptr->get_bounds());
	}
	_layout_changed_cb.signal();
}

void View::bind(Primitive& primitive)
{
	_primitive_ptr.store(&primitive);
}

// Clears the pointer only if it is still this primitive: after bind(A) and bind(B), unbind(A)
// leaves B in place.
void View::unbind(Primitive& primitive)
{
	Primitive* expected_ptr = &primitive;
	_primitive_ptr.compare_exchange_strong(expected_ptr, nullptr);
}

void View::draw(GraphicContextInterface& context)
{
	Primitive* const primitive_ptr = _primitive_ptr.load();
	if (primitive_ptr != nullptr)
	{
		primitive_ptr->draw(context);
	}
}

// Clips against _vt_size, the video thread's own copy of the size, so the GUI side's bounds are
// not read here. In a view 640 wide, a rect spanning x 600 to 700 is cut at 640, and one starting
// at 700 is dropped.
void View::invalidate(zgeo::Rect const& rect)
{
	zgeo::Rect r = rect & zgeo::Rect(zgeo::Point(), _vt_size);
	if (r.is_empty())
	{
		return;
	}
	r.integral();
	_impl_aptr->invalidate(r);
}

void View::vt_init()
{
	// The GUI thread waits for the answer whatever happens here.
	try
	{
		_impl_aptr->vt_init();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "The view's drawing side cannot start: %1%", e.what());
	}
	_init_sync.signal(1);
}

void View::vt_restore()
{
	try
	{
		_impl_aptr->vt_restore();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "The view's drawing side cannot end: %1%", e.what());
	}
	// Must stay the last step: the waiting destructor may then finish and free the view, so no
	// member may be touched afterwards.
	_restore_sync.signal(1);
}

void View::vt_update(zgeo::Size const& size)
{
	_vt_size = size;
	_impl_aptr->vt_update(size);
}

void View::vt_draw(bool wait_flag)
{
	_impl_aptr->vt_draw(wait_flag);
}

void View::mouse_moved(zgeo::Point const& location, zgeo::Point const& delta)
{
	pre_action();
	Event& event = *_event_aptr;
	event.set_type(Event::Type_MOUSE_MOVED);
	event.use_mouse()._location.set(location);
	event.use_mouse()._move_delta.set(delta);
	send_mouse_event();
	post_action();
}

// Leaving the view has no event type of its own: it is a move with the pointer marked outside.
void View::mouse_exited_view(zgeo::Point const& location, zgeo::Point const& delta)
{
	pre_action();
	Event& event = *_event_aptr;
	event.set_type(Event::Type_MOUSE_MOVED);
	event.use_mouse()._location.set(location);
	event.use_mouse()._move_delta.set(delta);
	event.set_pointer_inside(false);
	send_mouse_event();
	post_action();
}

void View::mouse_button_pressed(int button, int click_count)
{
	pre_action();
	Event& event = *_event_aptr;
	Mouse& mouse = event.use_mouse();
	event.set_type(Event::Type_MOUSE_BUTTON_PRESSED);
	mouse._button_down_flag = true;
	mouse._click_count = click_count;
	mouse._button = button;
	// Later clicks of a series keep the first one's place: a press at (10, 10) with count 1, then
	// at (12, 11) with count 2, leaves (10, 10). The press brings no location, so the one already
	// in the event is used.
	if (click_count == 1)
	{
		mouse._click_location.set(mouse._location.get_raw());
	}
	send_mouse_event();
	post_action();
}

void View::mouse_button_released(int button)
{
	pre_action();
	Event& event = *_event_aptr;
	event.set_type(Event::Type_MOUSE_BUTTON_RELEASED);
	event.use_mouse()._button = button;
	event.use_mouse()._button_down_flag = false;
	send_mouse_event();
	post_action();
}

void View::mouse_wheel_moved(zgeo::Point const& delta)
{
	pre_action();
	Event& event = *_event_aptr;
	event.set_type(Event::Type_MOUSE_WHEEL_MOVED);
	event.use_mouse()._wheel_delta.set(delta);
	send_mouse_event();
	post_action();
}

void View::mouse_data_dropped(zgeo::Point const& location, zgeo::Point const& delta)
{
	pre_action();
	Event& event = *_event_aptr;
	event.set_type(Event::Type_DATA_DROPPED);
	event.use_mouse()._location.set(location);
	event.use_mouse()._move_delta.set(delta);
	send_mouse_event();
	post_action();
}

bool View::key_pressed(Key const& key)
{
	return send_key(Event::Type_KEY_PRESSED, key);
}

bool View::key_repeated(Key const& key)
{
	return send_key(Event::Type_KEY_REPEATED, key);
}

bool View::key_released(Key const& key)
{
	return send_key(Event::Type_KEY_RELEASED, key);
}

bool View::characters_typed(std::string const& text)
{
	pre_action();
	Event& event = *_event_aptr;
	event.set_type(Event::Type_CHARACTERS_TYPED);
	event.set_typed_text(text);
	send_passes(_keyboard_focus_path);
	const bool blocked_flag = event.is_blocked();
	event.set_typed_text(std::string());
	post_action();
	return blocked_flag;
}

// Without a focus holder the target path is empty, but the pointer and broadcast passes still
// follow unless the event is blocked or skips them.
bool View::send_key(int32_t type, Key const& key)
{
	pre_action();
	Event& event = *_event_aptr;
	event.set_type(type);
	event.set_key(key);
	send_passes(_keyboard_focus_path);
	const bool blocked_flag = event.is_blocked();
	post_action();
	return blocked_flag;
}

// The button state is cleared because refresh sends nothing while a button counts as down. The
// event goes to the root once, not through send_passes.
void View::user_input_lost()
{
	pre_action();
	Event& event = *_event_aptr;
	Mouse& mouse = event.use_mouse();
	event.set_type(Event::Type_USER_INPUT_LOST);
	mouse._button_down_flag = false;
	mouse._button = 0;
	mouse._click_count = 0;
	deliver_to_root();
	post_action();
}

// A nested action would reset the event still in use and clear _in_action_flag too early, so the
// call is ignored inside an action.
void View::keyboard_focus_lost()
{
	if (_in_action_flag)
	{
		return;
	}
	pre_action();
	lose_holder(_keyboard_focus_path, true);
	post_action();
}

// Lasts for one action only, since post_action clears the data; it must be set again before each
// further drag move or drop.
void View::mouse_data_drag_set(Data const& data)
{
	_event_aptr->use_data() = data;
}

bool View::handle_system_event(SystemEvent& event)
{
	return _system_event_mgr_aptr->process(event);
}

// The argument is unused: the new holder is the last frame on the event's current path. Call it
// while that frame is handling the event. The old holder is told before the path is replaced.
void View::acquire_mouse_capture(Frame& /*frame*/)
{
	lose_holder(_mouse_capture_path, false);
	_mouse_capture_path = _event_aptr->get_frame_path();
}

void View::release_mouse_capture(Frame& /*frame*/)
{
	lose_holder(_mouse_capture_path, false);
}

void View::acquire_keyboard_focus(Frame& /*frame*/)
{
	lose_holder(_keyboard_focus_path, true);
	_keyboard_focus_path = _event_aptr->get_frame_path();
	_impl_aptr->acquire_keyboard_focus();
}

void View::release_keyboard_focus(Frame& /*frame*/)
{
	lose_holder(_keyboard_focus_path, true);
}

// Focus is stored as an event path, which is not at hand here. The old holder loses the focus now,
// and process later broadcasts a catch-focus event naming the frame.
void View::give_keyboard_focus(Frame& frame)
{
	lose_holder(_keyboard_focus_path, true);
	post_request(PostponedEventType_GIVE_KEYBOARD_FOCUS, &frame);
}

Frame* View::get_mouse_capture_frame_ptr() const
{
	return get_holder(_mouse_capture_path);
}

Frame* View::get_keyboard_focus_frame_ptr() const
{
	return get_holder(_keyboard_focus_path);
}

void View::bind(Frame& /*frame*/)
{
	_layout_change_pending_flag = true;
}

// Drops what the view holds for the frame. The frame must still be alive, as lose_holder may call
// it.
void View::unbind(Frame& frame)
{
	_timer_manager_aptr->remove_timers(&frame);
	if (get_holder(_mouse_capture_path) == &frame)
	{
		lose_holder(_mouse_capture_path, false);
	}
	if (get_holder(_keyboard_focus_path) == &frame)
	{
		lose_holder(_keyboard_focus_path, true);
	}
	_layout_change_pending_flag = true;
}

// Outside an action this posts only if bind, unbind or set_bounds left the flag set, so attaching
// ten frames and notifying once gives one refresh.
void View::notify_layout_changed()
{
	if (_in_action_flag)
	{
		_layout_change_pending_flag = true;
		return;
	}
	if (_layout_change_pending_flag)
	{
		_layout_change_pending_flag = false;
		post_request(PostponedEventType_REFRESH, nullptr);
	}
}

void View::install_regular_timer(util::Delegate& delegate)
{
	_timer_manager_aptr->install_regular_timer(delegate, get_now());
}

void View::install_one_shot_timer(util::Delegate& delegate, double delay_s)
{
	_timer_manager_aptr->install_one_shot_timer(delegate, delay_s, get_now());
}

void View::remove_timer(util::Delegate& delegate)
{
	_timer_manager_aptr->remove_timer(delegate);
}

// Items are popped in the order post_request pushed them: the type, then the frame if there is
// one.
void View::process(task::Event& event)
{
	if (! event.check_type<PostponedEventType>())
	{
		return;
	}
	switch (event.pop<PostponedEventType>())
	{
	case PostponedEventType_GIVE_KEYBOARD_FOCUS:
	{
		Frame* const frame_ptr = event.pop<Frame*>();
		if (frame_ptr == nullptr)
		{
			break;
		}
		pre_action();
		Event& view_event = *_event_aptr;
		view_event.set_type(Event::Type_KEYBOARD_CATCH_FOCUS);
		view_event.set_pass(Event::Pass_BROADCAST);
		view_event.use_keyboard_catch_focus().set(*frame_ptr);
		deliver_to_root();
		post_action();
		break;
	}
	case PostponedEventType_REFRESH:
		refresh();
		break;
	default:
		break;
	}
}

void View::timer_notify()
{
	pre_action();
	_timer_manager_aptr->tick(*_event_aptr);
	post_action();
	Application::use_instance().apply_cursor();
}

// The clock is read once, so the event, its timer time and timers installed during the action
// share the same start.
void View::pre_action()
{
	_in_action_flag = true;
	Event& event = *_event_aptr;
	event.reset();
	_action_time_s = sys::TimerReliable::use_instance().get();
	_action_time_valid_flag = true;
	event.set_time(_action_time_s);
	event.set_timer_time(_action_time_s);
}

void View::post_action()
{
	_in_action_flag = false;
	// Recycling comes before the flag test, so a layout change it causes through unbind is covered
	// by the same refresh.
	FrameBin::use_instance().recycle();
	if (_layout_change_pending_flag)
	{
		_layout_change_pending_flag = false;
		post_request(PostponedEventType_REFRESH, nullptr);
	}
	_action_time_valid_flag = false;
	_event_aptr->use_data().clear();
}

void View::send_mouse_event()
{
	send_passes(_mouse_capture_path);
}

// Sends the target pass, then pointer and broadcast. An event blocked in the target pass reaches
// neither of the others.
void View::send_passes(FramePath const& target_path)
{
	Event& event = *_event_aptr;
	event.set_pass(Event::Pass_TARGET);
	// A copy, because a handler may release or replace the capture or focus path while the event
	// travels.
	event.use_target_frame_path() = target_path;
	deliver_to_root();
	event.use_target_frame_path().clear();
	for (Event::Pass pass : { Event::Pass_POINTER, Event::Pass_BROADCAST })
	{
		if (event.is_blocked() || event.are_passes_skipped())
		{
			break;
		}
		event.set_pass(pass);
		deliver_to_root();
	}
}

void View::deliver_to_root()
{
	if (_root_frame_ptr == nullptr)
	{
		return;
	}
	Event& event = *_event_aptr;
	event.push(*_root_frame_ptr);
	_root_frame_ptr->handle_event(event);
	event.pop();
}

void View::post_request(PostponedEventType type, Frame* frame_ptr)
{
	task::Event& event = task::Event::get("void brn::zwin::View::post_request(brn::zwin::View::PostponedEventType, brn::zwin::Frame*)");
	event.push(type);
	if (frame_ptr != nullptr)
	{
		event.push(frame_ptr);
	}
	_postponed_observer.send(event);
}

// A refresh arriving while a button is down is dropped, not kept for later.
void View::refresh()
{
	// Frames moved under a still pointer get their enter and exit calls.
	if (! _event_aptr->get_mouse()._button_down_flag)
	{
		mouse_moved(_event_aptr->get_mouse()._location.get_raw(), zgeo::Point());
	}
}

double View::get_now() const
{
	return _action_time_valid_flag ? _action_time_s : sys::TimerReliable::use_instance().get();
}

Frame* View::get_holder(FramePath const& path)
{
	return path.empty() ? nullptr : path.back()._frame_ptr;
}

// The path is cleared before the callback, so a holder that releases again from inside it finds an
// empty path and the call ends there.
void View::lose_holder(FramePath& path, bool focus_flag)
{
	Frame* const holder_ptr = get_holder(path);
	path.clear();
	if (holder_ptr == nullptr)
	{
		return;
	}
	if (focus_flag)
	{
		holder_ptr->keyboard_focus_lost(*_event_aptr);
	}
	else
	{
		holder_ptr->mouse_target_lost(*_event_aptr);
	}
}

}  // namespace brn::zwin
