#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/StandardMouseCursor.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace brn::zwin
{

class Bitmap;
class Data;
class ViewImpl;
class WindowImpl;

// A real desktop that shows what the headless one keeps: its windows and
// views, their presented frames, the clipboard, the cursor and the screens.
// While one is installed, the headless back end hands these to it; without
// one, everything stays in the process.
//
// GUI thread, except vt_present and get_active (any thread).
class NativeDesktop
{
public:
	// A cursor made on the desktop from a picture.
	class Cursor
	{
	public:
		virtual ~Cursor() = default;
		virtual void set() = 0;
	};

	virtual ~NativeDesktop() = default;

	static NativeDesktop* get_active() { return _active_ptr.load(); }

	// Anything about the window changed: created, shown, hidden, closed,
	// moved, resized, its title, its views or their frames.
	virtual void window_changed(WindowImpl& window) = 0;
	virtual void window_gone(WindowImpl& window) = 0;
	// Video thread: a rectangle of a view's presented frame (view pixels),
	// bytes R, G, B, A, top row first. Shown later on the GUI thread.
	virtual void vt_present(ViewImpl const& view, zgeo::Rect const& rect, std::vector<uint8_t>&& rgba) = 0;

	virtual void set_clipboard(Data const& data) = 0;
	// False when the clipboard could not be read.
	virtual bool get_clipboard(Data& data) = 0;

	virtual void set_cursor(StandardMouseCursor kind) = 0;
	virtual void show_cursor(bool flag) = 0;
	// Null when the desktop refuses the picture.
	virtual std::unique_ptr<Cursor> create_cursor(Bitmap const& bitmap, zgeo::Point const& hot_spot) = 0;

	virtual std::vector<zgeo::Rect> get_layout() = 0;

	// Keys, clicks and pointer moves that came for the windows and were not
	// handled yet are dropped: a modal dialog held the GUI thread meanwhile,
	// and what the user did then was not meant for the windows behind it.
	virtual void drop_pending_input() {}

protected:
	static void set_active(NativeDesktop* desktop_ptr) { _active_ptr.store(desktop_ptr); }

private:
	static inline std::atomic<NativeDesktop*> _active_ptr { nullptr };
};

}  // namespace brn::zwin
