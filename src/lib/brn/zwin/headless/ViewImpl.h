#pragma once

#include "brn/sys/Mutex.h"
#include "brn/task/Observer.h"
#include "brn/zgeo/Point.h"
#include "brn/zgeo/Rect.h"
#include "brn/zgeo/Size.h"
#include "brn/zwin/Data.h"
#include "brn/zwin/SystemEvent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brn::task
{
class Event;
}


namespace brn::zwin
{

class NativeEvent;
class View;
class ViewImplOpenGL;
class Window;
class WindowImpl;

// The native side of a view: a view inside its window's content, its OpenGL
// side, and the translator of native events into the view's input snapshot.
// Each handled event writes snapshot fields and hands the snapshot to the
// View, unless the GUI run loop is already processing an event (a nested
// loop): then the event changes nothing, except a bounds change, which is
// always delivered.
//
// GUI thread, except the vt_ operations (video thread).
class ViewImpl
{
public:
	// Type name of a dragged file URL in the drag data.
	static constexpr char const* _uti_file_url = "public.file-url";

	ViewImpl(Window& window, View& view);
	virtual ~ViewImpl();

	ViewImpl(ViewImpl const&) = delete;
	ViewImpl& operator=(ViewImpl const&) = delete;

	void show();
	void set_origin(zgeo::Point const& origin);
	void set_bounds(zgeo::Size const& size);
	zgeo::Size get_bounds() const { return _size; }
	void post_view_layout_changed();
	void acquire_keyboard_focus();
	void invalidate(zgeo::Rect const& rect);

	void vt_init();
	void vt_restore();
	void vt_update(zgeo::Size const& size);
	void vt_draw(bool wait_flag);
	// After a frame was presented: the part of it on the main display goes
	// to the desktop's framebuffer, or the presented rectangles to the real
	// desktop when there is one.
	void vt_show_frame(ViewImplOpenGL& opengl, std::vector<zgeo::Rect> const& rect_arr);

	ViewImpl* get_system_view() { return this; }
	View& use_view() const { return _view; }
	WindowImpl& use_window_impl() const { return *_window_impl_ptr; }
	ViewImplOpenGL& use_opengl() { return *_opengl_aptr; }
	SystemEvent const& get_snapshot() const { return _snapshot; }
	Data const& get_drag_data() const { return _drag_data; }
	uint32_t get_key_modifiers() const { return _key_modifiers; }

	// The native view's frame: origin in the window's content, size, shown.
	zgeo::Point get_origin() const { return _frame_origin; }
	zgeo::Size get_frame_size() const { return _frame_size; }
	bool is_visible() const { return _visible_flag; }
	// The window went first: the view stays inert.
	void forget_window();
	void update_screen_origin();
	zgeo::Point get_screen_origin() const;

	zgeo::Point get_drag_location(NativeEvent const& event) const;
	void process_drag(Data& data, NativeEvent const& event);
	void process_drag_item(Data::Item& item, NativeEvent const& event, unsigned long index);

	int32_t handle_event(NativeEvent& event);
	static int32_t handle_event_proc(NativeEvent& event, void* user_ptr);
	// A native event posted to this view, taken in a later pass of the GUI
	// loop (the native main queue).
	void process_posted(task::Event& event);

private:
	void notify_desktop();
	int32_t handle_mouse_event(NativeEvent& event);
	int32_t handle_raw_keyboard_event(NativeEvent& event);
	int32_t handle_modifiers_changed(NativeEvent& event);
	int32_t handle_text_input_event(NativeEvent& event);
	int32_t handle_control_event(NativeEvent& event);
	int32_t handle_drag_event(NativeEvent& event);
	// Hands the snapshot to the view between the loop's pre and post
	// notifications; true when a keyboard or text event was consumed.
	bool deliver();
	template <class F>
	void within_gui_event(F const& fnc);
	static bool is_processing();
	bool is_window_active() const;

	Window& _window;
	View& _view;
	zgeo::Size _size;
	WindowImpl* _window_impl_ptr;
	bool _handler_flag = false;
	uint32_t _key_modifiers = 0;
	std::unique_ptr<ViewImplOpenGL> _opengl_aptr;
	Data _drag_data;
	SystemEvent _snapshot;

	zgeo::Point _frame_origin;
	zgeo::Size _frame_size;
	bool _visible_flag = false;
	task::Observer _posted_observer;
	// Where the frame shows on the desktop; read on the video thread.
	mutable sys::Mutex _screen_mutex;
	zgeo::Point _screen_origin;
};

}  // namespace brn::zwin
