#pragma once

#include "brn/zgeo/Rect.h"
#include "brn/zwin/x11/XDisplay.h"
#include "brn/zwin/x11/XEventTranslator.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brn::zwin
{

class ViewImpl;
class WindowImpl;

// The X window of one window of the core: undecorated, at the window's
// origin and size, with a child X window per view. Its X events become
// native records handed to the window's dispatch; the close button of the
// window manager asks the window to close. Each view's child shows a pixmap
// of the view's last frame as its background, so the server repaints what
// gets uncovered by itself. GUI thread only.
class XWindow : public XEventClient
{
public:
	XWindow(XDisplay& display, WindowImpl& window);
	~XWindow() override;
	XWindow(XWindow const& other) = delete;
	XWindow& operator=(XWindow const& other) = delete;

	void show();
	void hide();
	// Follows the window: shown or not, place, size, title and views.
	void sync();
	// Child windows for the views the window has now, at their frames.
	void sync_views();
	// Shows a rectangle (view pixels) of a view's frame, bytes R, G, B, A,
	// top row first. False when the view has no child window here.
	bool present(ViewImpl const* view_ptr, zgeo::Rect const& rect, std::vector<uint8_t> const& rgba);
	void set_cursor(::Cursor cursor);

	::Window get_x_window() const { return _x_window; }
	::Window get_view_window(ViewImpl const& view) const;
	bool is_mapped() const { return _mapped_flag; }

	// The window went while its events were being handled: what is left of
	// them is dropped, and the X window goes at once.
	void retire();

	void handle_x_event(XEvent& event) override;

private:
	class ViewWindow
	{
	public:
		::Window _window = 0;
		Pixmap _pixmap = 0;
		zgeo::Point _origin;
		zgeo::Size _size;
		bool _mapped_flag = false;
	};

	void set_no_decoration();
	void sync_view(ViewImpl const& view, ViewWindow& child);
	void destroy_view_window(ViewWindow& child);
	void dispatch(NativeEvent& native);

	XDisplay& _display;
	WindowImpl& _window;
	::Window _x_window = 0;
	Atom _wm_delete = 0;
	zgeo::Rect _rect;
	std::string _title;
	bool _mapped_flag = false;
	bool _retired_flag = false;
	std::map<ViewImpl const*, ViewWindow> _view_map;
	XEventTranslator _translator;
	bool _focused_flag = false;
};

}  // namespace brn::zwin
