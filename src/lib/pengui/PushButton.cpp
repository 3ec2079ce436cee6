/*
 * Runs a press and its animation on one timer. mouse_click restarts the timer, notes the time and
 * sends the event; each notify derives the position from the time elapsed since the click, not
 * from a count of ticks, so late ticks skip frames without lengthening the animation. redraw then
 * shows the frame that the current strip has for that position. The timer ends in
 * stop_user_action, once the transition time is over or when a new press comes.
 */
#include "pengui/PushButton.h"

#include "pengui/MouseClick.h"
#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"
#include "sys/fnc.h"

#include <cmath>

namespace pengui
{

void PushButton::set_nbr_button_frames(int n)
{
	_frame_strip.set_nbr_frames(n);
}

void PushButton::set_button_pic(int index, Picture const& pic)
{
	_frame_strip.set_pic(index, pic);
}

void PushButton::remove_button_pic(int index)
{
	_frame_strip.remove_pic(index);
}

void PushButton::set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

void PushButton::remove_graduation_pic()
{
	// Only the flag is cleared; redraw tests it, and the picture itself stays stored.
	_pic_flags &= ~PicFlag_GRADUATION;
}

void PushButton::set_selection_pic(Picture const& pic)
{
	_selection_pic = pic;
	_pic_flags |= PicFlag_SELECTION;
}

void PushButton::remove_selection_pic()
{
	_pic_flags &= ~PicFlag_SELECTION;
}

void PushButton::set_top_pic(Picture const& pic)
{
	_top_pic = pic;
	_pic_flags |= PicFlag_TOP;
}

void PushButton::remove_top_pic()
{
	_pic_flags &= ~PicFlag_TOP;
}

void PushButton::show_top_pic(bool flag)
{
	_top_pic_shown_flag = flag;
	refresh_display();
}

void PushButton::set_nbr_lit_frames(int n)
{
	_lit_strip.set_nbr_frames(n);
}

void PushButton::set_lit_pic(int index, Picture const& pic)
{
	_lit_strip.set_pic(index, pic);
}

void PushButton::set_lit(bool flag)
{
	if (flag != _lit_flag)
	{
		_lit_flag = flag;
		refresh_display();
	}
}

FrameStrip const& PushButton::use_strip() const
{
	// Lit without lit frames falls back to the ordinary strip. The two strips may differ in
	// length, so the frame count is read through here each time.
	return (_lit_flag && _lit_strip.get_nbr_frames() > 0) ? _lit_strip : _frame_strip;
}

void PushButton::stop_user_action()
{
	cancel_timer(*this, _timer_id);
}

void PushButton::do_activate(bool /*flag*/)
{
	invalidate_all();
}

int PushButton::mouse_click(MouseClick& msg)
{
	if (msg.get_state() == MouseClick::MouseState_RELEASED || !is_enable())
	{
		return 0;
	}
	stop_user_action();
	if (std::fabs(_transition_time) >= 1e-9)
	{
		int const id = request_timer(*this, ANIM_PERIOD_S);
		// Without a timer nothing would bring the button back to frame 0, so the animation is not
		// started; the event is still sent.
		if (id >= 0)
		{
			_timer_id = id;
			_click_time = sys::get_time_stamp();
			// The animation's start shows at once: a host that idles slowly
			// would otherwise show the pressed frame for one tick at most.
			int const n = use_strip().get_nbr_frames();
			// Half a frame step in: with 5 frames the position is 0.125.
			_anim_pos = (n <= 1) ? 1.0 : 0.5 / (n - 1);
			refresh_display();
		}
	}
	send_custom_event(EVENT_PRESSED, &msg);
	return 1;
}

// The first tick shows frame 1 and the turn still shows frame n − 1, so
// every frame from 1 up to n − 1 and back down to 0 appears.
int PushButton::notify(Notify& msg)
{
	double const elapsed = msg.get_time_stamp() - _click_time;
	double const t = _transition_time;
	int const n = use_strip().get_nbr_frames();
	if (t > elapsed)
	{
		if (n <= 1)
		{
			_anim_pos = 1.0;
		}
		else
		{
			// With 5 frames, a is 0.875: the position rises from 0.125 to 1 at half time, then
			// falls from 0.875 to 0.
			double const a = (n - 1.5) / (n - 1);
			_anim_pos = (elapsed <= t / 2) ? (1 - a) + a * 2 * elapsed / t
			                               : 2 * a * (1 - elapsed / t);
		}
	}
	else
	{
		// Set outright, since the last tick rarely falls exactly on the end.
		_anim_pos = 0;
		stop_user_action();
	}
	refresh_display();
	return 0;
}

int PushButton::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		_graduation_pic.blit(zone, buf);
	}
	// Layers go from back to front, so the selection and top pictures cover the frame; only the
	// frame is faded when disabled.
	use_strip().draw(_anim_pos, zone, buf, is_enable() ? 1.0f : _disabled_alpha);
	if ((_pic_flags & PicFlag_SELECTION) != 0)
	{
		_selection_pic.blit(zone, buf);
	}
	if ((_pic_flags & PicFlag_TOP) != 0 && _top_pic_shown_flag)
	{
		_top_pic.blit(zone, buf);
	}
	redraw_top_layer(msg, 0, 0);
	return 0;
}

}  // namespace pengui
