/*
 * Turns a press on one of the position pictures into a value, and paints the picture that the
 * value selects. A press sets the value first and then asks for the mouse capture; the release
 * comes back through stop_user_action, which gives the capture up. _capture_flag links the two:
 * while it is set, further presses are ignored.
 */
#include "pengui/Switch.h"

#include "pengui/MouseCapture.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseRelease.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"

namespace pengui
{

void Switch::set_nbr_buttons(int n)
{
	_frame_strip.set_nbr_frames(n);
}

void Switch::set_button_pic(int index, Picture const& pic)
{
	_frame_strip.set_pic(index, pic);
}

void Switch::remove_button_pic(int index)
{
	_frame_strip.remove_pic(index);
}

void Switch::set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

void Switch::remove_graduation_pic()
{
	// Only the bit is cleared: the picture stays stored, but redraw no longer blits it.
	_pic_flags &= ~PicFlag_GRADUATION;
}

void Switch::set_selection_pic(Picture const& pic)
{
	_selection_pic = pic;
	_pic_flags |= PicFlag_SELECTION;
}

void Switch::remove_selection_pic()
{
	_pic_flags &= ~PicFlag_SELECTION;
}

void Switch::stop_user_action()
{
	if (_capture_flag)
	{
		MouseRelease msg(*this);
		// When the release is refused the flag stays set, so a later call tries again.
		if (mouse_release(msg) == 0)
		{
			_capture_flag = false;
		}
	}
}

void Switch::do_activate(bool /*flag*/)
{
	invalidate_all();
}

void Switch::do_highlight(int /*level*/, bool /*on*/)
{
	invalidate_all();
}

// A removed frame is neither drawn nor hit.
int Switch::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		_graduation_pic.blit(zone, buf);
	}
	_frame_strip.draw(get_val(), zone, buf, 1.0f);
	draw_highlights(*this, *this, zone, buf);
	if (is_activated() && (_pic_flags & PicFlag_SELECTION) != 0)
	{
		_selection_pic.blit(zone, buf);
	}
	redraw_top_layer(msg, 0, 0);
	return 0;
}

int Switch::mouse_capture_lost(MouseCaptureLost& /*msg*/)
{
	_capture_flag = false;
	return 0;
}

// Where pictures overlap, the lowest index wins.
int Switch::find_position(Coord2D const& p) const
{
	for (int i = 0; i < _frame_strip.get_nbr_frames(); ++i)
	{
		Picture const* pic_ptr = _frame_strip.find_pic(i);
		if (pic_ptr != nullptr && pic_ptr->check_point(p))
		{
			return i;
		}
	}
	return -1;
}

int Switch::mouse_click(MouseClick& msg)
{
	if (msg.get_state() == MouseClick::MouseState_RELEASED)
	{
		stop_user_action();
		return 0;
	}
	if (_capture_flag || !is_enable())
	{
		return 0;
	}
	int const n = _frame_strip.get_nbr_frames();
	// The pictures are tested in control coordinates, so the control's position is taken off
	// first. With 5 positions, a hit on index 3 sets 3 / 4 = 0.75.
	int const pos = find_position(msg.get_pos() - get_coord());
	if (pos < 0)
	{
		return 0;
	}
	// A single position is the value 0: no division by n − 1 = 0.
	set_val_user((n >= 2) ? double(pos) / (n - 1) : 0.0, 200);
	// Set before the request and taken back on a refusal, which would otherwise block the next
	// press.
	_capture_flag = true;
	MouseCapture capture(*this, MouseCapture::TrackingType_PLAIN);
	if (mouse_capture(capture) != 0)
	{
		_capture_flag = false;
	}
	return 0;
}

}  // namespace pengui
