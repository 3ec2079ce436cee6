#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zwin/x11/XDisplay.h"

#include <X11/Xlib.h>

namespace brn::zwin
{

class Bitmap;

// A cursor made from a picture: an ARGB Xcursor image with its hot spot.
class XCursor
{
public:
	explicit XCursor(XDisplay& display) : _display(display) {}
	~XCursor();
	XCursor(XCursor const& other) = delete;
	XCursor& operator=(XCursor const& other) = delete;

	// False when the X server refuses it; the old cursor stays then.
	bool create(Bitmap const& bitmap, zgeo::Point const& hot_spot);
	void set(::Window window) const;
	::Cursor get_cursor() const { return _cursor; }

private:
	void release();

	XDisplay& _display;
	::Cursor _cursor = 0;
};

}  // namespace brn::zwin
