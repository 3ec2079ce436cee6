/*
 * Turns mouse input on a track, a slider and two arrows into scroll events. A press is sorted into
 * a zone by find_zone(), and that zone then steers everything until stop_user_action() resets it:
 * the arrow and track zones send events through the auto-repeat, on the press and on timer ticks,
 * while the slider zone makes mouse_move() drag. Drawing and hit testing share the pixel geometry
 * that compute_pix_param() derives from the listener's units, so it has to be current before
 * either.
 */
#include "pengui/ScrollBar.h"

#include "basic/round_int.h"
#include "pengui/MouseCapture.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseMove.h"
#include "pengui/MouseRelease.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace pengui
{

// Both are handed to the auto-repeat at construction, so a later change of the delay reaches new
// bars only; the repeat time is also read at each press for the timer.
double ScrollBar::_delay_time = 0.25;
double ScrollBar::_repeat_time = 0.05;

namespace
{

// The shortest proportional slider, so that it stays grabbable.
constexpr int MIN_SLIDER_PIX = 10;

}  // namespace

ScrollBar::ScrollBar()
:	_auto_repeat(_delay_time, _repeat_time)
{
}

void ScrollBar::set_slider_pos(double pos)
{
	_slider_pos = pos;
	compute_pix_param();
	invalidate_all();
}

void ScrollBar::set_slider_len(double len)
{
	_slider_len = len;
	compute_pix_param();
	invalidate_all();
}

void ScrollBar::set_virtual_len(double len)
{
	_virtual_len = len;
	compute_pix_param();
	invalidate_all();
}

void ScrollBar::set_pic(Picture& dst, PicFlag flag, Picture const& pic)
{
	dst = pic;
	_pic_flags |= flag;
}

void ScrollBar::remove_arrow_pics()
{
	_pic_flags &= ~std::int64_t(PicFlag_INC_UP | PicFlag_INC_DOWN | PicFlag_DEC_UP | PicFlag_DEC_DOWN);
	_arrow_inc_pic_up = Picture();
	_arrow_inc_pic_down = Picture();
	_arrow_dec_pic_up = Picture();
	_arrow_dec_pic_down = Picture();
}

void ScrollBar::remove_slider_pic()
{
	_pic_flags &= ~std::int64_t(PicFlag_SLIDER);
	_slider_pic = Picture();
}

void ScrollBar::set_prev_mouse_pos(MouseMove& msg)
{
	_prev_mouse_pos = msg.get_pos();
	_prev_mouse_pos_flag = true;
}

void ScrollBar::compute_pix_param()
{
	int const len = _pix_len;
	_slider_pix_pos = 0;
	_slider_pix_len = len;
	// Written as a negation so that a length that is not a number also ends here, with the slider
	// filling the track.
	if (!(_virtual_len > 0))
	{
		return;
	}
	int slider_len = _slider_fixed_size;
	if (slider_len == 0)
	{
		// With a track of 100 pixels, a virtual length of 2 and a slider length of 1, the slider
		// takes 50 pixels. A virtual length of 100 would give 1, raised to the minimum of 10. A
		// fixed size skips that minimum.
		slider_len = (_slider_len > 0) ? basic::round_int(_slider_len * len / _virtual_len) : 0;
		slider_len = std::max(slider_len, MIN_SLIDER_PIX);
	}
	_slider_pix_len = std::min(slider_len, len);
	// Position 0.5 in a virtual length of 2 gives pixel 25 of 100. Only the pixel position is
	// clamped below; _slider_pos keeps the value it was given.
	int const pos = basic::round_int(len * _slider_pos / _virtual_len);
	// A track shorter than the slider (or empty) keeps it at the start.
	_slider_pix_pos = std::max(std::min(pos, len - _slider_pix_len), 0);
}

void ScrollBar::check_auto_rep_events()
{
	// Runs on the press and on each timer tick; the auto-repeat, not the timer, decides whether an
	// event is due.
	if (!_auto_repeat.test_event())
	{
		return;
	}
	if (_zone == Zone_TOWARD_END)
	{
		send_custom_event((_page_flag != 0) ? Event_PAGE_END : Event_STEP_END, nullptr);
	}
	else if (_zone == Zone_TOWARD_START)
	{
		send_custom_event((_page_flag != 0) ? Event_PAGE_START : Event_STEP_START, nullptr);
	}
}

void ScrollBar::stop_user_action()
{
	cancel_timer(*this, _timer_id);
	if (_capture_flag)
	{
		// Cleared first: the release brings a capture-lost notice back here.
		_capture_flag = false;
		MouseRelease msg(*this);
		send_message(msg);
	}
	_zone = Zone_NONE;
	_prev_mouse_pos_flag = false;
}

void ScrollBar::do_activate(bool /*flag*/)
{
	invalidate_all();
}

int ScrollBar::mouse_capture_lost(MouseCaptureLost& /*msg*/)
{
	stop_user_action();
	invalidate_all();
	return 0;
}

void ScrollBar::find_zone(Coord2D p)
{
	// Arrows come before the track and are tested with their up pictures, so an arrow without one
	// cannot be pressed.
	if (has_pic(PicFlag_INC_UP) && _arrow_inc_pic_up.check_point(p))
	{
		_zone = Zone_TOWARD_END;
		_page_flag = 0;
		return;
	}
	if (has_pic(PicFlag_DEC_UP) && _arrow_dec_pic_up.check_point(p))
	{
		_zone = Zone_TOWARD_START;
		_page_flag = 0;
		return;
	}
	if (has_pic(PicFlag_SLIDER))
	{
		// Shifts the point from control coordinates to ones where the track starts at 0.
		p = p + _slider_pic.get_hot();
	}
	int const c = along(p);
	if (c < 0 || c >= _pix_len)
	{
		return;
	}
	// With the slider at 25 and 50 pixels long, 24 pages toward the start, 25 to 74 grab the
	// slider and 75 pages toward the end.
	if (c < _slider_pix_pos)
	{
		_zone = Zone_TOWARD_START;
		_page_flag = 1;
	}
	else if (c < _slider_pix_pos + _slider_pix_len)
	{
		_zone = Zone_SLIDER;
	}
	else
	{
		_zone = Zone_TOWARD_END;
		_page_flag = 1;
	}
}

int ScrollBar::mouse_click(MouseClick& msg)
{
	if (msg.get_state() == MouseClick::MouseState_RELEASED)
	{
		stop_user_action();
		invalidate_all();
		return 0;
	}
	if (!is_enable())
	{
		return 0;
	}
	// Has to precede find_zone(), which leaves _zone as it was for a point outside the track.
	stop_user_action();
	invalidate_all();
	find_zone(msg.get_pos() - get_coord());
	if (_zone == Zone_TOWARD_END || _zone == Zone_TOWARD_START)
	{
		_auto_repeat.start();
		check_auto_rep_events();
		_timer_id = request_timer(*this, float(_repeat_time));
	}
	if (_zone != Zone_NONE)
	{
		_prev_mouse_pos_flag = false;
	}
	MouseCapture capture(*this, MouseCapture::TrackingType_PLAIN);
	mouse_capture(capture);
	_capture_flag = true;
	// The drag adds mouse displacement to this pixel, so the slider does not jump to the pointer
	// when grabbed.
	_drag_start_pix = _slider_pix_pos;
	return 0;
}

int ScrollBar::notify(Notify& /*msg*/)
{
	check_auto_rep_events();
	return 0;
}

// Each move places the slider from the whole displacement since the first
// move of the drag.
int ScrollBar::mouse_move(MouseMove& msg)
{
	if (_zone != Zone_SLIDER)
	{
		set_prev_mouse_pos(msg);
		return 0;
	}
	if (!_prev_mouse_pos_flag)
	{
		set_prev_mouse_pos(msg);
	}
	// Grabbed at pixel 25 with a first move at 40, a move to 60 gives 45, which is position 0.9
	// for a virtual length of 2 on 100 pixels. Counting from the start keeps rounding errors from
	// adding up.
	int const d = along(msg.get_pos()) - along(_prev_mouse_pos) + _drag_start_pix;
	_slider_pos = (_pix_len > 0) ? d * _virtual_len / _pix_len : 0;
	compute_pix_param();
	invalidate_all();
	send_custom_event(Event_DRAG, nullptr);
	return 0;
}

int ScrollBar::mouse_wheel_move(MouseWheelMove& msg)
{
	float const delta = msg.get_delta_y();
	// A delta that is not a number or beyond the int range cannot be counted.
	if (!(std::fabs(delta) < float(INT_MAX / 2)))
	{
		return 0;
	}
	// Truncates toward zero: 2.7 sends two steps toward the start, -2.7 two toward the end, and
	// 0.6 none.
	int const k = int(delta);
	for (int i = 0; i < k; ++i)
	{
		send_custom_event(Event_STEP_START, nullptr);
	}
	for (int i = 0; i < -k; ++i)
	{
		send_custom_event(Event_STEP_END, nullptr);
	}
	return 0;
}

void ScrollBar::draw_arrow(int zone, Picture const& up_pic, PicFlag up_flag, Picture const& down_pic,
                           PicFlag down_flag, Rect const& rect, RenderingBufferInterface& buf) const
{
	// The page flag tells an arrow press from a track press in the same direction, which leaves
	// the arrow drawn as up.
	if (_zone == zone && _page_flag == 0)
	{
		if (has_pic(down_flag))
		{
			down_pic.blit(rect, buf);
		}
	}
	else if (has_pic(up_flag))
	{
		up_pic.blit(rect, buf);
	}
}

void ScrollBar::draw_slider(Rect const& rect, RenderingBufferInterface& buf)
{
	if (!has_pic(PicFlag_SLIDER))
	{
		return;
	}
	// A proportional slider is cut to length through the source clipper; its size across the track
	// is read back from the present clipper and kept.
	Rect const clip = _slider_pic.get_src_clipper();
	Coord2D offset(0, _slider_pix_pos);
	if (_dir == Dir_H)
	{
		offset = Coord2D(_slider_pix_pos, 0);
		if (_slider_fixed_size == 0)
		{
			_slider_pic.set_src_clipper(Rect(0, 0, _slider_pix_len, clip.bottom));
		}
	}
	else if (_slider_fixed_size == 0)
	{
		_slider_pic.set_src_clipper(Rect(0, 0, clip.right, _slider_pix_len));
	}
	// The offset goes into the zone and not into the hot spot, which find_zone() reads as the
	// start of the track.
	_slider_pic.blit(rect.moved(Coord2D(-offset.x, -offset.y)), buf);
}

int ScrollBar::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const rect = local_zone(*this, msg);
	if (has_pic(PicFlag_TRACK))
	{
		_slider_bkg_pic.blit(rect, buf);
	}
	draw_arrow(Zone_TOWARD_END, _arrow_inc_pic_up, PicFlag_INC_UP, _arrow_inc_pic_down, PicFlag_INC_DOWN,
	           rect, buf);
	draw_arrow(Zone_TOWARD_START, _arrow_dec_pic_up, PicFlag_DEC_UP, _arrow_dec_pic_down,
	           PicFlag_DEC_DOWN, rect, buf);
	// The direction, track length and fixed size setters recompute nothing, so their changes take
	// effect here.
	compute_pix_param();
	draw_slider(rect, buf);
	return 0;
}

}  // namespace pengui
