#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Rect.h"
#include "brn/zgeo/Size.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brn::zwin
{

class NativeEvent;
class ViewImpl;
class Window;

// A window of the headless desktop: its place, content size, visibility and
// views, and the handler of its native events. Mouse events are routed so
// that the view that got a button press keeps the mouse until the release.
// GUI thread.
class WindowImpl
{
public:
	enum WindowClass : int32_t
	{
		WindowClass_DOCUMENT = 6,
		WindowClass_SIMPLE = 18
	};

	enum Attribute : uint32_t
	{
		Attribute_CLOSE_BOX = 0x1,
		Attribute_FULL_ZOOM = 0x6,
		Attribute_COLLAPSE_BOX = 0x8,
		Attribute_RESIZABLE = 0x10000010,
		Attribute_COMPOSITING = 0x80000,
		Attribute_STANDARD_HANDLER = 0x2000000
	};

	explicit WindowImpl(Window& window);
	virtual ~WindowImpl();

	WindowImpl(WindowImpl const&) = delete;
	WindowImpl& operator=(WindowImpl const&) = delete;

	void set_class_no_decoration();
	void set_properties(bool close_box_flag, bool zoom_flag, bool collapse_flag, bool resizable_flag);
	void create();
	void show();
	void hide();
	void set_title(std::string const& title);
	void set_origin(zgeo::Point const& origin);
	void set_bounds(zgeo::Size const& size);
	zgeo::Size get_bounds() const;
	void window_bounds_changed();
	void user_input_lost();

	// The native window: this object while it exists on the desktop, null
	// before create and after an accepted close.
	WindowImpl* get_system_window() const { return _created_flag ? const_cast<WindowImpl*>(this) : nullptr; }
	Window& get_window() const { return _window; }
	int32_t get_window_class() const { return _window_class; }
	uint32_t get_attributes() const { return _attributes; }
	std::string const& get_title() const { return _title; }
	bool is_shown() const { return _shown_flag; }
	bool is_handler_installed() const { return _handler_flag; }
	zgeo::Point get_origin() const { return _origin; }
	// Global rectangle of the content.
	zgeo::Rect get_content_rect() const { return zgeo::Rect(_origin, _size); }

	// Views inside the content, bottom first.
	void add_subview(ViewImpl& view);
	void remove_subview(ViewImpl& view);
	std::vector<ViewImpl*> const& get_subviews() const { return _subview_arr; }
	// The top-most shown view holding a point of the content, or null.
	ViewImpl* find_view(zgeo::Point const& window_location) const;
	ViewImpl* get_mouse_down_view() const { return _mouse_down_view_ptr; }

	// Keyboard focus among the views; the view losing it is told (focus
	// part 0), the one getting it too (the next part).
	void set_focus_view(ViewImpl* view_ptr);
	ViewImpl* get_focus_view() const { return _focus_view_ptr; }

	// The way in for native events: mouse and window events through the
	// window's handler, keyboard and text events to the focus view, control
	// events to the view they name or the one under the mouse.
	int32_t dispatch(NativeEvent& event);

	int32_t handle_mouse_event(NativeEvent& event);
	int32_t handle_event(NativeEvent& event);
	static int32_t handle_event_proc(NativeEvent& event, void* user_ptr);

	// Tells the real desktop, when there is one, that something changed.
	void notify_desktop();

private:
	void update_view_origins();
	// A key no view took goes to the window's own keys; true when taken.
	bool offer_key(NativeEvent const& event);

	Window& _window;
	bool _created_flag = false;
	int32_t _window_class = WindowClass_DOCUMENT;
	uint32_t _attributes = Attribute_COMPOSITING | Attribute_STANDARD_HANDLER;
	bool _handler_flag = false;
	ViewImpl* _mouse_down_view_ptr = nullptr;

	zgeo::Point _origin;
	zgeo::Size _size;
	bool _shown_flag = false;
	std::string _title;
	std::vector<ViewImpl*> _subview_arr;
	ViewImpl* _focus_view_ptr = nullptr;
};

}  // namespace brn::zwin
