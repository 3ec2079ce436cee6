#pragma once

#include "brn/sys/ThreadSync.h"
#include "brn/task/Observer.h"
#include "brn/task/Timer.h"
#include "brn/util/Delegate.h"
#include "brn/zgeo/Point.h"
#include "brn/zgeo/Size.h"
#include "brn/zwin/FramePath.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brn::task
{
class Event;
}

namespace brn::zgeo
{
class Rect;
}

namespace brn::zwin
{

class Data;
class Event;
class Frame;
class GraphicContextInterface;
class Key;
class Primitive;
class SystemEvent;
class SystemEventMgr;
class TimerManager;
class ViewImpl;
class Window;

// The drawing and input surface that fills a window. Input arrives as native
// snapshots; each difference becomes one action in which the view's one event
// travels its frame tree in up to three passes. Drawing happens on the video
// thread, which the view is registered with for its whole life.
//
// GUI thread, except draw, invalidate and the vt_ operations (video thread).
class View
{
public:
	// First payload item of the postponed-request observer's events.
	enum PostponedEventType : int32_t
	{
		PostponedEventType_GIVE_KEYBOARD_FOCUS = 2,
		PostponedEventType_REFRESH = 4
	};

	static constexpr double GUI_TIMER_PERIOD_S = 1.0 / 15;

	// The video thread runs already.
	explicit View(Window& window);
	// The owner has called VideoThread::deactivate first.
	virtual ~View();

	View(View const&) = delete;
	View& operator=(View const&) = delete;

	Frame& use_root_frame() { return *_root_frame_ptr; }
	Window& use_window() { return _window; }
	ViewImpl& use_impl() { return *_impl_aptr; }
	Event& use_event() { return *_event_aptr; }
	zgeo::Size get_bounds() const;
	void set_bounds(zgeo::Size const& size);
	void window_layout_changed();
	void view_layout_changed();
	// Signalled whenever the view's size is applied to the root frame.
	util::Delegate& use_layout_changed_cb() { return _layout_changed_cb; }

	// Drawing.
	void bind(Primitive& primitive);
	void unbind(Primitive& primitive);
	void draw(GraphicContextInterface& context);
	void invalidate(zgeo::Rect const& rect);
	void vt_init();
	void vt_restore();
	void vt_update(zgeo::Size const& size);
	void vt_draw(bool wait_flag);

	// Input, one action each. The keyboard ones answer whether the event
	// ended blocked.
	void mouse_moved(zgeo::Point const& location, zgeo::Point const& delta);
	void mouse_exited_view(zgeo::Point const& location, zgeo::Point const& delta);
	void mouse_button_pressed(int button, int click_count);
	void mouse_button_released(int button);
	void mouse_wheel_moved(zgeo::Point const& delta);
	void mouse_data_dropped(zgeo::Point const& location, zgeo::Point const& delta);
	bool key_pressed(Key const& key);
	bool key_repeated(Key const& key);
	bool key_released(Key const& key);
	bool characters_typed(std::string const& text);
	void user_input_lost();
	void keyboard_focus_lost();
	void mouse_data_drag_set(Data const& data);
	// True when a keyboard or text event raised by it ended blocked.
	bool handle_system_event(SystemEvent& event);

	// Mouse capture and keyboard focus.
	void acquire_mouse_capture(Frame& frame);
	void release_mouse_capture(Frame& frame);
	void acquire_keyboard_focus(Frame& frame);
	void release_keyboard_focus(Frame& frame);
	void give_keyboard_focus(Frame& frame);
	Frame* get_mouse_capture_frame_ptr() const;
	Frame* get_keyboard_focus_frame_ptr() const;

	// Frames attaching to and leaving the view.
	void bind(Frame& frame);
	void unbind(Frame& frame);
	void notify_layout_changed();

	// Frame timers; the start time is the action's inside an action.
	void install_regular_timer(util::Delegate& delegate);
	void install_one_shot_timer(util::Delegate& delegate, double delay_s);
	void remove_timer(util::Delegate& delegate);

	bool is_in_action() const { return _in_action_flag; }
	double get_action_time() const { return _action_time_s; }
	bool is_action_time_valid() const { return _action_time_valid_flag; }

	// Loop callbacks.
	void process(task::Event& event);
	void timer_notify();

private:
	void pre_action();
	void post_action();
	bool send_key(int32_t type, Key const& key);
	void send_mouse_event();
	void send_keyboard_event();
	void send_passes(FramePath const& target_path);
	void deliver_to_root();
	void post_request(PostponedEventType type, Frame* frame_ptr);
	void refresh();
	double get_now() const;
	static Frame* get_holder(FramePath const& path);
	void lose_holder(FramePath& path, bool focus_flag);

	task::Observer _postponed_observer;
	task::Timer _gui_timer;
	std::atomic<Primitive*> _primitive_ptr { nullptr };
	Window& _window;
	std::unique_ptr<ViewImpl> _impl_aptr;
	sys::ThreadSync _init_sync;
	sys::ThreadSync _restore_sync;
	Frame* _root_frame_ptr = nullptr;
	std::unique_ptr<TimerManager> _timer_manager_aptr;
	bool _in_action_flag = false;
	std::unique_ptr<Event> _event_aptr;
	FramePath _mouse_capture_path;
	FramePath _keyboard_focus_path;
	double _action_time_s = 0;
	bool _action_time_valid_flag = false;
	bool _layout_change_pending_flag = false;
	util::Delegate _layout_changed_cb;
	std::unique_ptr<SystemEventMgr> _system_event_mgr_aptr;
	// Last bounds given to the video thread; touched on the video thread.
	zgeo::Size _vt_size;
};

}  // namespace brn::zwin
