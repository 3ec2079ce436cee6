#pragma once

#include "brn/zgeo/Rect.h"
#include "brn/zwin/x11/XDisplay.h"
#include "brn/zwin/x11/XEventTranslator.h"

#include <X11/Xlib.h>

#include <map>

namespace brn::zwin
{

class ViewImpl;
class WindowImpl;

// The X window of one window of the core: undecorated, at the window's
// origin and size, with a child X window per view. Its X events become
// native records handed to the window's dispatch; the close button of the
// window manager asks the window to close. GUI thread only.
class XWindow : public XEventClient
{
public:
	XWindow(XDisplay& display, WindowImpl& window);
	~XWindow() override;
	XWindow(XWindow const& other) = delete;
	XWindow& operator=(XWindow const& other) = delete;

	void show();
	void hide();
	// Child windows for the views the window has now.
	void sync_views();
	// Copies a rectangle of the desktop's framebuffer (global pixels) that
	// lies in this window onto it.
	void present(zgeo::Rect const& global_rect);

	::Window get_x_window() const { return _x_window; }
	::Window get_view_window(ViewImpl const& view) const;

	void handle_x_event(XEvent& event) override;

private:
	void set_no_decoration();
	void put_image(::Window target, zgeo::Rect const& target_rect, zgeo::Rect const& global_rect);
	void dispatch(NativeEvent& native);

	XDisplay& _display;
	WindowImpl& _window;
	::Window _x_window = 0;
	Atom _wm_delete = 0;
	std::map<ViewImpl const*, ::Window> _view_map;
	XEventTranslator _translator;
	bool _focused_flag = false;
};

}  // namespace brn::zwin
