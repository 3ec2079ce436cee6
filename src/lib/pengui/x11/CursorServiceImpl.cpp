/*
 * Hides, shows and warps the pointer over one X window. set_target prepares a blank cursor, and
 * apply_visibility chooses between it and the inherited one from the hide count. The count
 * outlives the target, so a hide asked without a window takes effect when one is set.
 */
#include "pengui/x11/CursorServiceImpl.h"

#include <X11/Xlib.h>

namespace pengui::x11
{

CursorServiceImpl::~CursorServiceImpl()
{
	free_blank();
}

void CursorServiceImpl::set_target(::Display* display_ptr, unsigned long window)
{
	// The old cursor belongs to the old display, so it goes before _display_ptr changes.
	free_blank();
	_display_ptr = display_ptr;
	_window = window;
	if (_display_ptr != nullptr && _window != 0)
	{
		char const bits[1] = { 0 };
		// The bitmap serves as the mask too, and its single bit is 0, so nothing of the cursor is
		// drawn.
		Pixmap const pix = XCreateBitmapFromData(_display_ptr, _window, bits, 1, 1);
		XColor black {};
		_blank = XCreatePixmapCursor(_display_ptr, pix, pix, &black, &black, 0, 0);
		// The pixmap may go at once: X lets it be freed when the cursor has been made.
		XFreePixmap(_display_ptr, pix);
		apply_visibility();
	}
}

void CursorServiceImpl::free_blank()
{
	if (_display_ptr != nullptr && _blank != 0)
	{
		XFreeCursor(_display_ptr, _blank);
	}
	_blank = 0;
}

void CursorServiceImpl::apply_visibility()
{
	if (_display_ptr == nullptr || _window == 0)
	{
		return;
	}
	if (is_visible())
	{
		XUndefineCursor(_display_ptr, _window);
	}
	else
	{
		XDefineCursor(_display_ptr, _window, _blank);
	}
}

void CursorServiceImpl::do_hide_cursor()
{
	++_hide_count;
	apply_visibility();
}

void CursorServiceImpl::do_show_cursor()
{
	--_hide_count;
	apply_visibility();
}

void CursorServiceImpl::do_warp_cursor(Coord2D const& pos)
{
	if (_display_ptr == nullptr || _window == 0)
	{
		return;
	}
	XWarpPointer(_display_ptr, None, _window, 0, 0, 0, 0, pos.x, pos.y);
	++_nbr_warps;
}

}  // namespace pengui::x11
