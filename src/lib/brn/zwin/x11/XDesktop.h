#pragma once

#include "brn/sys/Mutex.h"
#include "brn/task/Observer.h"
#include "brn/util/SingletonBase.h"
#include "brn/zwin/headless/NativeDesktop.h"
#include "brn/zwin/x11/XDisplay.h"

#include <X11/Xlib.h>

#include <map>
#include <memory>
#include <vector>

namespace brn::task
{
class Event;
}

namespace brn::zwin
{

class XClipboard;
class XCursor;
class XWindow;

// The X server as the real desktop: an X window for every window of the
// core, the views' frames copied into them, the CLIPBOARD selection, the
// cursor and the screens. Once open, its connection feeds the GUI loop;
// losing it ends the application's loop, and the core carries on headless.
//
// GUI thread, except vt_present (the video thread), which queues the pixels
// for the GUI thread.
class XDesktop
:	public NativeDesktop
,	public util::SingletonBase<XDesktop>
{
	friend class util::SingletonBase<XDesktop>;

public:
	~XDesktop() override;

	// 0 when the desktop is now the X server (name null: $DISPLAY), -1 when
	// no connection could be made (everything stays headless then).
	int open(char const* name_0);
	// Opens $DISPLAY when it names one; -1 without it or when it cannot be
	// reached.
	int open_from_environment();
	void close();
	bool is_open() const { return _x_windows_flag; }
	XDisplay& use_display() { return _display; }
	// The X window of a window of the core, or null.
	XWindow* find_window(WindowImpl const& window) const;
	// Shows the frames queued by the video thread.
	void process_presents();

	void window_changed(WindowImpl& window) override;
	void window_gone(WindowImpl& window) override;
	void vt_present(ViewImpl const& view, zgeo::Rect const& rect, std::vector<uint8_t>&& rgba) override;
	void set_clipboard(Data const& data) override;
	bool get_clipboard(Data& data) override;
	void set_cursor(StandardMouseCursor kind) override;
	void show_cursor(bool flag) override;
	std::unique_ptr<NativeDesktop::Cursor> create_cursor(Bitmap const& bitmap, zgeo::Point const& hot_spot) override;
	std::vector<zgeo::Rect> get_layout() override;
	void drop_pending_input() override;

	// Makes the cursor current on every window.
	void apply_cursor(::Cursor cursor);

private:
	class Present
	{
	public:
		ViewImpl const* _view_ptr = nullptr;
		zgeo::Rect _rect;
		std::vector<uint8_t> _rgba;
	};

	XDesktop();

	void process_event(task::Event& event);
	void connection_lost();
	void release_windows();
	void refresh_cursor();

	XDisplay _display;
	bool _x_windows_flag = false;
	std::map<WindowImpl const*, std::unique_ptr<XWindow>> _window_map;
	// Windows that went while their own events were handled.
	std::vector<std::unique_ptr<XWindow>> _retired_arr;
	std::unique_ptr<XClipboard> _clipboard_aptr;
	std::unique_ptr<XCursor> _blank_cursor_aptr;
	std::map<int, ::Cursor> _standard_cursor_map;
	::Cursor _cursor = 0;
	bool _cursor_shown_flag = true;
	task::Observer _observer;

	sys::Mutex _present_mutex;
	std::vector<Present> _present_arr;
	bool _wake_sent_flag = false;
};

}  // namespace brn::zwin
