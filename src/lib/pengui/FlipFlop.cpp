/*
 * Flips a value between its two ends and plays the frames in between on a timer. mouse_click sets
 * the new value at once and starts the timer; notify then turns the elapsed time into _anim_pos,
 * from which redraw gets its frame through get_shown_frame. Only the shown position is animated,
 * not the value. _last_val lets redraw notice changes made without a press.
 */
#include "pengui/FlipFlop.h"

#include "basic/round_int.h"
#include "pengui/MouseClick.h"
#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"
#include "sys/fnc.h"

#include <algorithm>
#include <cmath>

namespace pengui
{

namespace
{

constexpr double MIN_TRANSITION_S = 1e-9;

}  // namespace

FlipFlop::~FlipFlop()
{
	stop_anim();
}

void FlipFlop::set_nbr_button_frames(int n)
{
	_frame_strip.set_nbr_frames(n);
}

void FlipFlop::set_button_pic(int index, Picture const& pic)
{
	_frame_strip.set_pic(index, pic);
}

void FlipFlop::remove_button_pic(int index)
{
	_frame_strip.remove_pic(index);
}

void FlipFlop::set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

void FlipFlop::remove_graduation_pic()
{
	_pic_flags &= ~PicFlag_GRADUATION;
}

void FlipFlop::set_top_pic(Picture const& pic)
{
	_top_pic = pic;
	_pic_flags |= PicFlag_TOP;
}

void FlipFlop::remove_top_pic()
{
	_top_pic = Picture();
	_pic_flags &= ~PicFlag_TOP;
}

void FlipFlop::set_selection_pic(Picture const& pic)
{
	_selection_pic = pic;
	_pic_flags |= PicFlag_SELECTION;
}

void FlipFlop::remove_selection_pic()
{
	_pic_flags &= ~PicFlag_SELECTION;
}

void FlipFlop::set_transparency(float alpha)
{
	// Written so that a NaN counts as a change.
	if (!(std::fabs(alpha - _transparency) <= std::fabs(alpha) * 1e-9f))
	{
		_transparency = alpha;
		invalidate_all();
	}
}

void FlipFlop::start_anim()
{
	int const id = request_timer(*this, ANIM_PERIOD_S);
	// A negative id means no timer was given; _timer_id is left alone, so an idle control keeps
	// showing the frame of its value.
	if (id >= 0)
	{
		_timer_id = id;
		_anim_start_time = sys::get_time_stamp();
	}
}

int FlipFlop::get_shown_frame() const
{
	// At rest the value is rounded to an end first: with 5 frames, 0.4 shows frame 0, while an
	// animation position of 0.4 shows frame 2.
	double const pos = is_animating() ? _anim_pos : std::floor(get_val() + 0.5);
	return _frame_strip.get_index(pos);
}

void FlipFlop::stop_user_action()
{
	stop_anim();
}

void FlipFlop::stop_anim()
{
	cancel_timer(*this, _timer_id);
}

void FlipFlop::do_activate(bool /*flag*/)
{
	invalidate_all();
}

void FlipFlop::do_highlight(int /*level*/, bool /*on*/)
{
	invalidate_all();
}

// A value set by the program or by automation is animated like a press.
void FlipFlop::check_undirect_anim()
{
	if (!_undirect_anim_flag)
	{
		return;
	}
	double const val = get_val();
	// A press has already started its own animation when the redraw comes, so its change is only
	// recorded in _last_val and not animated twice.
	if (!is_animating()
	    && !(std::fabs(_transition_time) < MIN_TRANSITION_S)
	    && std::fabs(_last_val - val) >= 1e-9)
	{
		_anim_pos = _last_val;
		start_anim();
	}
	_last_val = float(val);
}

int FlipFlop::redraw(Redraw& msg)
{
	// Comes before the frame is chosen, so that a newly started animation begins with the old
	// value instead of flashing the new one.
	check_undirect_anim();
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		blit_opacity(_graduation_pic, zone, buf, _transparency);
	}
	if (Picture const* pic_ptr = _frame_strip.find_pic(get_shown_frame()))
	{
		blit_opacity(*pic_ptr, zone, buf, _transparency);
	}
	if ((_pic_flags & PicFlag_TOP) != 0)
	{
		blit_opacity(_top_pic, zone, buf, _top_alpha * _transparency);
	}
	draw_highlights(*this, *this, zone, buf, _transparency);
	if ((_pic_flags & PicFlag_SELECTION) != 0)
	{
		blit_opacity(_selection_pic, zone, buf, _transparency);
	}
	redraw_top_layer(msg, 0, 0);
	return 0;
}

int FlipFlop::mouse_click(MouseClick& msg)
{
	if (msg.get_state() == MouseClick::MouseState_RELEASED || !is_enable())
	{
		return 0;
	}
	stop_user_action();
	// Taken before the value changes, so the animation starts from the old state.
	_anim_pos = get_val();
	// The value is rounded before it is flipped: 0.3 becomes 1, and 0.5 becomes 0.
	double const new_val = 1 - std::floor(get_val() + 0.5);
	set_val_user(new_val, 200);
	if (std::fabs(_transition_time) < MIN_TRANSITION_S)
	{
		_anim_pos = new_val;
		refresh_display();
	}
	else
	{
		start_anim();
	}
	return 1;
}

int FlipFlop::notify(Notify& msg)
{
	double const elapsed = msg.get_time_stamp() - _anim_start_time;
	if (_transition_time > elapsed)
	{
		double const r = elapsed / _transition_time;
		// The new value gives the direction: 0.09 s into a 0.3 s transition, r is 0.3, which shows
		// position 0.3 on the way to 1 and 0.7 on the way to 0.
		_anim_pos = (get_val() >= 0.5) ? r : 1 - r;
	}
	else
	{
		_anim_pos = std::clamp(get_val(), 0.0, 1.0);
		stop_user_action();
	}
	refresh_display();
	return 0;
}

}  // namespace pengui
