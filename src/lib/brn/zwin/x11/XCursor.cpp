/*
 * Makes an X cursor from a bitmap and sets it on windows. The server loads the new cursor before
 * the old one is released, so a failure at any step leaves the earlier cursor in place.
 */
#include "brn/zwin/Bitmap.h"
// Xlib's plain macro names come after our headers.
#include "brn/zwin/x11/XCursor.h"

#include <X11/Xcursor/Xcursor.h>

namespace brn::zwin
{

XCursor::~XCursor()
{
	release();
}

bool XCursor::create(Bitmap const& bitmap, zgeo::Point const& hot_spot)
{
	const unsigned long width = bitmap.get_width();
	const unsigned long height = bitmap.get_height();
	if (width == 0 || height == 0)
	{
		return false;
	}
	XcursorImage* image_ptr = XcursorImageCreate(int(width), int(height));
	if (image_ptr == nullptr)
	{
		return false;
	}
	// The hot spot must lie inside the image: with a width of 32, an x of 40 becomes 31 and a
	// negative one 0.
	image_ptr->xhot = XcursorDim(std::min<float>(std::max(hot_spot._x, 0.0f), float(width - 1)));
	image_ptr->yhot = XcursorDim(std::min<float>(std::max(hot_spot._y, 0.0f), float(height - 1)));
	for (unsigned long pos = 0; pos < width * height; ++pos)
	{
		// Adding 127 rounds the division to the nearest value: colour 200 at alpha 128 gives 25727
		// / 255 = 100.
		PixArgbLE const& p = bitmap[pos];
		// Xcursor takes premultiplied ARGB.
		const auto mul = [&p](uint8_t c) { return XcursorPixel((unsigned(c) * p._a + 127) / 255); };
		image_ptr->pixels[pos] = (XcursorPixel(p._a) << 24) | (mul(p._r) << 16) | (mul(p._g) << 8) | mul(p._b);
	}
	const ::Cursor cursor = XcursorImageLoadCursor(_display.use_display(), image_ptr);
	XcursorImageDestroy(image_ptr);
	if (cursor == 0)
	{
		return false;
	}
	release();
	_cursor = cursor;
	return true;
}

void XCursor::set(::Window window) const
{
	if (_cursor != 0)
	{
		XDefineCursor(_display.use_display(), window, _cursor);
		XFlush(_display.use_display());
	}
}

void XCursor::release()
{
	// When a connection ends, the server frees its cursors itself; only the handle is forgotten
	// then.
	if (_cursor != 0 && _display.is_open() && !_display.is_lost())
	{
		XFreeCursor(_display.use_display(), _cursor);
	}
	_cursor = 0;
}

}  // namespace brn::zwin
