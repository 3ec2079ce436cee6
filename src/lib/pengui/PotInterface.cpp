/*
 * Carries the gesture logic that works on any PotBehaviour handed in, while the derived control
 * keeps the pressed and released flags and passes them by reference. A click is dispatched to
 * do_press or do_release; begin_press and end_press are their common parts. Between them,
 * tick_gesture and drag_step let the engine compute a value and offer it through set_val_user, and
 * a refusal stops the gesture. After the release, ticks go on until the value rests.
 */
#include "pengui/PotInterface.h"

#include "pengui/MouseClick.h"
#include "pengui/PotBehaviour.h"
#include "sys/fnc.h"

#include <cmath>

namespace pengui
{

void PotInterface::draw_at(Picture const& pic, float x, float y, float angle, Rect const& zone,
                           RenderingBufferInterface& buf, float opacity)
{
	// Written so that a NaN opacity draws nothing.
	if (!(opacity >= 1.0f / 256))
	{
		return;
	}
	// The zone's corner as seen from the hot point: with zone.left at 10 and x at 30, bx is -20.
	float const bx = float(zone.left) - x;
	float const by = float(zone.top) - y;
	Coord2D const size(zone.right - zone.left, zone.bottom - zone.top);
	bool const opaque_flag = (opacity >= 255.0f / 256);
	if (angle == 0)
	{
		if (opaque_flag)
		{
			pic.blit_subpix(bx, by, size, buf);
		}
		else
		{
			pic.blit_subpix_alpha(bx, by, size, buf, opacity);
		}
	}
	else if (opaque_flag)
	{
		pic.blit_rotate(bx, by, size, angle, buf);
	}
	else
	{
		pic.blit_rotate_alpha(bx, by, size, angle, buf, opacity);
	}
}

bool PotInterface::is_new_transparency(float t, float cur)
{
	// The tolerance is relative to t, so at t = 0 any other current value counts as new. The
	// negated comparison is what lets NaN through.
	return !(std::fabs(double(t) - double(cur)) <= std::fabs(double(t)) * 1e-9);
}

void PotInterface::tick_gesture(PotBehaviour& pot, double time, bool pressed_flag,
                                bool released_flag, float attract_speed)
{
	double const old_val = get_val();
	double val = old_val;
	if (pressed_flag)
	{
		reserve_val(PRIO_HELD);
	}
	bool moved_flag = false;
	if (pot.get_mode() == PotBehaviour::Mode_DRAGGING)
	{
		moved_flag = pot.drag(val, time);
	}
	else if (pot.get_mode() == PotBehaviour::Mode_ATTRACTING)
	{
		// After the release a zero speed is requested, which makes a non-uniform attraction brake
		// instead of stopping dead.
		moved_flag = pot.attract(val, time, released_flag ? 0.0 : double(attract_speed));
	}
	if (val == old_val)
	{
		// The end of a gesture is found here, on the first tick after the release that leaves the
		// value unchanged.
		if (released_flag && !moved_flag)
		{
			stop_user_action();
		}
		return;
	}
	int const prio = (pressed_flag || pot.is_attract_mvt_uniform()) ? PRIO_HELD : PRIO_GLIDE;
	if (!set_val_user(val, prio))
	{
		stop_user_action();
	}
}

void PotInterface::drag_step(PotBehaviour& pot)
{
	double const old_val = get_val();
	double val = old_val;
	pot.drag(val, sys::get_time_stamp());
	if (!(val == old_val) && !set_val_user(val, PRIO_HELD))
	{
		stop_user_action();
	}
}

void PotInterface::lose_capture(PotBehaviour& pot, bool& pressed_flag, bool& released_flag)
{
	pot.mouse_capture_lost();
	if (!pressed_flag)
	{
		// With the button already up, end_press has released the value and set the flag.
		return;
	}
	pressed_flag = false;
	release_val(PRIO_HELD);
	if (pot.get_mode() != PotBehaviour::Mode_IDLE)
	{
		released_flag = true;
		if (pot.get_mode() == PotBehaviour::Mode_DRAGGING)
		{
			invalidate_all();
		}
	}
}

int PotInterface::mouse_click(MouseClick& msg)
{
	if (msg.get_state() == MouseMessage::MouseState_RELEASED)
	{
		do_release();
	}
	else
	{
		do_press(msg);
	}
	return 0;
}

bool PotInterface::begin_press(PotBehaviour const& pot, MouseClick const& msg, bool& pressed_flag,
                               bool released_flag)
{
	pressed_flag = true;
	if (msg.get_dbl_click() != MouseMessage::MouseState_RELEASED)
	{
		reset_to_neutral(PRIO_RESET);
		return false;
	}
	if ((pot.get_mode() != PotBehaviour::Mode_IDLE && !released_flag) || !is_enable())
	{
		return false;
	}
	// A gesture still settling after its release is ended before the new one starts.
	stop_user_action();
	return true;
}

void PotInterface::end_press(PotBehaviour& pot, bool& pressed_flag, bool& released_flag)
{
	pressed_flag = false;
	release_val(PRIO_HELD);
	int const mode = pot.get_mode();
	pot.stop_mouse_capture();
	released_flag = true;
	if (mode == PotBehaviour::Mode_DRAGGING)
	{
		invalidate_all();
	}
}

}  // namespace pengui
