/*
 * Draws a lamp frame over an optional graduation picture and under an optional selection picture.
 * Being shown starts a refresh timer; each notification first lets listeners act, then advances a
 * running fade and asks for a redraw. start_anim begins the fade, refresh_time_var turns elapsed
 * time into a position, and get_shown_frame picks the frame from it.
 */
#include "pengui/Diode.h"

#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/ShowObject.h"
#include "pengui/ctrl_fnc.h"
#include "sys/fnc.h"

#include <algorithm>
#include <cmath>

namespace pengui
{

Diode::~Diode()
{
	desactivate_diode();
}

void Diode::set_nbr_button_frames(int n)
{
	_frame_strip.set_nbr_frames(n);
}

void Diode::set_button_pic(int index, Picture const& pic)
{
	_frame_strip.set_pic(index, pic);
}

void Diode::remove_button_pic(int index)
{
	_frame_strip.remove_pic(index);
}

void Diode::set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

void Diode::remove_graduation_pic()
{
	// Only the bit is cleared: the picture stays stored but is no longer drawn.
	_pic_flags &= ~PicFlag_GRADUATION;
}

void Diode::set_selection_pic(Picture const& pic)
{
	_selection_pic = pic;
	_pic_flags |= PicFlag_SELECTION;
}

void Diode::remove_selection_pic()
{
	_pic_flags &= ~PicFlag_SELECTION;
}

// A second show while the timer runs would otherwise leave the first timer
// ticking with nobody to cancel it.
void Diode::activate_diode()
{
	desactivate_diode();
	_timer_id = request_timer(*this, _refresh_period);
}

void Diode::desactivate_diode()
{
	cancel_timer(*this, _timer_id);
}

void Diode::start_anim()
{
	_anim_flag = true;
	_anim_start_time = sys::get_time_stamp();
	refresh_time_var(_anim_start_time);
}

void Diode::refresh_time_var(double now)
{
	double const elapsed = now - _anim_start_time;
	double const val = get_val();
	double const t = (val > 0 || std::isnan(val)) ? _attack_time : _release_time;
	if (elapsed <= 0)
	{
		return;
	}
	if (t >= elapsed)
	{
		// elapsed is above 0 here, so t is too and a zero transition time never becomes a divisor.
		double const r = elapsed / t;
		// With a transition of 0.2 s and 0.05 s elapsed, r is 0.25: a value of 1 gives position
		// 0.25, a value of 0 gives 0.75.
		_anim_pos = std::clamp((val >= 0.5) ? r : 1 - r, 0.0, 1.0);
	}
	else
	{
		_anim_pos = std::clamp(val, 0.0, 1.0);
		// The fade is over, so the shown frame follows the value again from here on.
		stop_user_action();
	}
}

int Diode::get_shown_frame() const
{
	// Outside a fade the value is rounded to a whole number: 0.4 gives 0 and 0.5 gives 1, so
	// in-between frames appear only while fading.
	double const pos = _anim_flag ? _anim_pos : std::floor(get_val() + 0.5);
	return _frame_strip.get_index(pos);
}

void Diode::stop_user_action()
{
	_anim_flag = false;
}

void Diode::do_activate(bool /*flag*/)
{
	invalidate_all();
}

int Diode::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		_graduation_pic.blit(zone, buf);
	}
	if (Picture const* pic_ptr = _frame_strip.find_pic(get_shown_frame()))
	{
		pic_ptr->blit(zone, buf);
	}
	if ((_pic_flags & PicFlag_SELECTION) != 0)
	{
		_selection_pic.blit(zone, buf);
	}
	return 0;
}

int Diode::notify(Notify& msg)
{
	// Sent before the fade step, so a value set by a listener during this event already counts in
	// this tick.
	send_custom_event(EVENT_REFRESH, nullptr);
	if (_anim_flag)
	{
		refresh_time_var(msg.get_time_stamp());
		refresh_display();
	}
	return 0;
}

int Diode::show_object(ShowObject& msg)
{
	if (msg.is_shown())
	{
		activate_diode();
	}
	else
	{
		desactivate_diode();
	}
	return 0;
}

}  // namespace pengui
