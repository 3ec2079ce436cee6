/*
 * Changes a value between 0 and 1 by presses on two arrows or by dragging a handle. mouse_click()
 * picks the part hit and captures the mouse; from then on notify() repeats arrow steps at a
 * growing pace and mouse_move() turns vertical motion into steps. Both compute the new value with
 * step_val(), which follows the notch list if there is one, and apply it through change_val().
 * Every way out, a refused value included, goes through stop_user_action(), which undoes timer,
 * capture and repeat mode together.
 */
#include "pengui/Spin.h"

#include "basic/round_int.h"
#include "pengui/MouseCapture.h"
#include "pengui/MouseClick.h"
#include "pengui/MouseMove.h"
#include "pengui/MouseRelease.h"
#include "pengui/Notify.h"
#include "pengui/PersistentMouseSettings.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"
#include "sys/fnc.h"

#include <algorithm>
#include <cstddef>

namespace pengui
{

void Spin::set_pic(Picture& dst, int flag, Picture const& pic)
{
	dst = pic;
	_pic_flags |= flag;
}

double Spin::step_val(double val, double step) const
{
	if (!has_notches())
	{
		return val + step;
	}
	std::vector<double> const& notch_arr = *_notch_list_ptr;
	int const n = int(notch_arr.size());
	// A step is a fraction of the whole list. With notches 0, 0.25, 0.5, 0.75, 1, value 0.3 has
	// index 2 and a step of 0.2 moves one notch, to 0.75. A step that rounds to 0 notches moves
	// none.
	int const j = notch_nbr(val) + basic::round_int(step * n);
	return (j < 0) ? notch_arr.front() : notch_arr [std::size_t(std::min(j, n - 1))];
}

int Spin::notch_nbr(double val) const
{
	if (!has_notches())
	{
		return 0;
	}
	std::vector<double> const& notch_arr = *_notch_list_ptr;
	// The first notch not below val, so the list must be in ascending order. A value above them
	// all gives the list's size, which step_val() brings back to the last notch.
	return int(std::lower_bound(notch_arr.begin(), notch_arr.end(), val) - notch_arr.begin());
}

void Spin::change_val(double val)
{
	// A value that is not accepted ends the press, so that the repeat does not go on against it.
	if (!set_val_user(std::clamp(val, 0.0, 1.0), 200))
	{
		stop_user_action();
	}
}

void Spin::stop_user_action()
{
	_button_state = ButtonState_NONE;
	cancel_timer(*this, _timer_id);
	_repeat_mode = RepeatMode_WAITING;
	if (_capture_flag)
	{
		// Cleared first: the release brings a capture-lost notice back here.
		_capture_flag = false;
		MouseRelease msg(*this);
		mouse_release(msg);
	}
}

void Spin::do_activate(bool /*flag*/)
{
	invalidate_all();
}

void Spin::do_highlight(int /*level*/, bool /*on*/)
{
	invalidate_all();
}

int Spin::mouse_capture_lost(MouseCaptureLost& /*msg*/)
{
	stop_user_action();
	return 0;
}

void Spin::start_arrow(int state)
{
	// Capture, timer and button state are all set before the first step, because change_val() may
	// call stop_user_action(), which has to find them in order to undo them.
	MouseCapture capture(*this, MouseCapture::TrackingType_PLAIN);
	mouse_capture(capture);
	_capture_flag = true;
	int const id = request_timer(*this, _quick_rep_time);
	if (id >= 0)
	{
		_timer_id = id;
		_press_time = sys::get_time_stamp();
	}
	_button_state = state;
	change_val(step_val(get_val(), get_step_sign() * _quick_step));
}

void Spin::start_handle()
{
	_button_state = ButtonState_HANDLE;
	_capture_flag = true;
	_first_move_flag = true;
	// The tracking type has to match the way mouse_move() reads positions: as points in
	// compatibility mode, as displacements otherwise.
	bool const compat_flag = (PersistentMouseSettings::get_instance().get_mouse_behaviour()
	                          == PersistentMouseSettings::MouseBehaviour_COMPATIBILITY);
	MouseCapture capture(*this, compat_flag ? MouseCapture::TrackingType_PLAIN
	                                        : MouseCapture::TrackingType_RELATIVE);
	mouse_capture(capture);
}

int Spin::mouse_click(MouseClick& msg)
{
	if (msg.get_state() == MouseClick::MouseState_RELEASED)
	{
		stop_user_action();
		invalidate_all();
		return 0;
	}
	if (!is_enable())
	{
		invalidate_all();
		return 0;
	}
	stop_user_action();
	Coord2D const p = msg.get_pos() - get_coord();
	// Hits are tested on the up pictures, whichever picture is being shown.
	bool const up_flag = (_pic_flags & PicFlag_UP_UP) != 0 && _up_pic_up.check_point(p);
	bool const down_flag = (_pic_flags & PicFlag_DOWN_UP) != 0 && _down_pic_up.check_point(p);
	bool const handle_flag = (_pic_flags & PicFlag_CENTER_UP) != 0 && _center_pic_up.check_point(p);
	bool const arrow_flag = up_flag || down_flag;
	// Where the handle and an arrow overlap, the one drawn on top gets the press.
	if (handle_flag && (_handle_on_top_flag || !arrow_flag))
	{
		start_handle();
	}
	else if (arrow_flag)
	{
		start_arrow(up_flag ? ButtonState_UP : ButtonState_DOWN);
	}
	invalidate_all();
	return 1;
}

int Spin::notify(Notify& msg)
{
	double const elapsed = msg.get_time_stamp() - _press_time;
	if (_repeat_mode == RepeatMode_WAITING)
	{
		// The tick that ends the wait only changes the mode; repeated steps start with the next
		// one.
		if (elapsed > _quick_mode_time)
		{
			_repeat_mode = RepeatMode_QUICK;
		}
		return 0;
	}
	double const sign = get_step_sign();
	double val = get_val();
	if (_repeat_mode == RepeatMode_QUICK)
	{
		if (elapsed > _very_quick_mode_time)
		{
			_repeat_mode = RepeatMode_VERY_QUICK;
		}
		val = step_val(val, sign * _quick_step);
	}
	// Also on the tick that entered the mode, after its quick step.
	if (_repeat_mode == RepeatMode_VERY_QUICK)
	{
		// Replaces the slower timer before change_val() runs, so that a refused value cancels the
		// new one.
		cancel_timer(*this, _timer_id);
		_timer_id = request_timer(*this, _very_quick_rep_time);
		val = step_val(val, sign * _very_quick_step);
	}
	change_val(val);
	return 0;
}

int Spin::mouse_move(MouseMove& msg)
{
	if (_button_state != ButtonState_HANDLE)
	{
		return 0;
	}
	int const y = msg.get_pos().y;
	int dy = -y;
	if (PersistentMouseSettings::get_instance().get_mouse_behaviour()
	    == PersistentMouseSettings::MouseBehaviour_COMPATIBILITY)
	{
		// The first move only sets the reference and counts as 0. After y = 100, a move to 97
		// gives dy = 3, so moving up raises the value.
		if (_first_move_flag)
		{
			_last_y = y;
			_first_move_flag = false;
		}
		dy = _last_y - y;
		_last_y = y;
	}
	change_val(step_val(get_val(), dy * _mouse_step));
	return 1;
}

void Spin::draw_handle(Rect const& zone, RenderingBufferInterface& buf) const
{
	if (has_pics(PicFlag_CENTER_UP | PicFlag_CENTER_DOWN))
	{
		Picture const& pic = (_button_state == ButtonState_HANDLE) ? _center_pic_down : _center_pic_up;
		pic.blit(zone, buf);
	}
}

void Spin::draw_arrow(Picture const& up_pic, Picture const& down_pic, int flags, int state,
                      Rect const& zone, RenderingBufferInterface& buf) const
{
	if (has_pics(flags))
	{
		Picture const& pic = (_button_state == state) ? down_pic : up_pic;
		pic.blit(zone, buf);
	}
}

int Spin::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		_graduation_pic.blit(zone, buf);
	}
	// Drawn before or after the arrows according to the same flag that mouse_click() uses for
	// priority.
	if (!_handle_on_top_flag)
	{
		draw_handle(zone, buf);
	}
	draw_arrow(_up_pic_up, _up_pic_down, PicFlag_UP_UP | PicFlag_UP_DOWN, ButtonState_UP, zone, buf);
	draw_arrow(_down_pic_up, _down_pic_down, PicFlag_DOWN_UP | PicFlag_DOWN_DOWN, ButtonState_DOWN,
	           zone, buf);
	if (_handle_on_top_flag)
	{
		draw_handle(zone, buf);
	}
	draw_highlights(*this, *this, zone, buf);
	if ((_pic_flags & PicFlag_SELECTION) != 0)
	{
		_selection_pic.blit(zone, buf);
	}
	redraw_top_layer(msg, 0, 0);
	return 0;
}

}  // namespace pengui
