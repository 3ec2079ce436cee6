/*
 * Drives a value through a gesture in two stages. Pointer movement first goes into a raw position,
 * from which a target is taken, on a notch or free; timed calls to drag then bring the shown value
 * towards that target. Attraction skips the target and integrates a speed instead. Both kinds of
 * gesture start through start_gesture, which takes the mouse capture and the timer, and end in
 * stop; drag and attract share _last_time, so each step covers the time since the previous one.
 */
#include "pengui/PotBehaviour.h"

#include "pengui/ControlInterface.h"
#include "pengui/MouseCapture.h"
#include "pengui/MouseRelease.h"
#include "pengui/PersistentMouseSettings.h"
#include "pengui/SetTimer.h"
#include "pengui/ctrl_fnc.h"
#include "sys/fnc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pengui
{

namespace
{

constexpr double NO_DIST = 999999.0;
// Past this many cross-axis pixels the notches let go.
constexpr std::int64_t SEC_TRAVEL_FREE = 16;

bool is_compat_tracking()
{
	return PersistentMouseSettings::get_instance().get_mouse_behaviour()
		== PersistentMouseSettings::MouseBehaviour_COMPATIBILITY;
}

}  // namespace

PotBehaviour::PotBehaviour(ControlInterface& ctrl)
:	_ctrl(ctrl)
{
}

PotBehaviour::~PotBehaviour()
{
	stop();
}

void PotBehaviour::set_mouse_release_pos(Coord2D const& pos)
{
	_release_pos = pos;
	_release_pos_flag = true;
}

double PotBehaviour::get_final_val() const
{
	return std::clamp(_target_val, 0.0, 1.0);
}

int PotBehaviour::start_dragging(double cur_val)
{
	stop();
	_first_move_flag = true;
	int const type = is_compat_tracking()
		? MouseCapture::TrackingType_PLAIN : MouseCapture::TrackingType_RELATIVE;
	int const ret = start_gesture(Mode_DRAGGING, type);
	if (ret != 0)
	{
		return ret;
	}
	_axis = 0;
	// The averages start as a pure movement along the value axis, so the first samples are judged
	// from there.
	_avg_prim = 1.0f;
	_avg_sec = 0.0f;
	_sec_travel = 0;
	_attract_speed = 0;
	_raw_pos = cur_val;
	_target_val = cur_val;
	return 0;
}

int PotBehaviour::start_attracting(double /*cur_val*/)
{
	_bounded_flag = false;
	stop();
	int const ret = start_gesture(Mode_ATTRACTING, MouseCapture::TrackingType_PLAIN);
	if (ret == 0)
	{
		// Cleared on every successful start, so uniform movement has to be asked for after the
		// start, not before.
		_uniform_flag = false;
	}
	return ret;
}

int PotBehaviour::start_attracting_with_target_val(double cur_val, double target)
{
	int const ret = start_attracting(cur_val);
	// Set after start_attracting, which clears the flag.
	_bounded_flag = true;
	_min_val = 0.0;
	_max_val = 1.0;
	// Only the side towards the target is narrowed: from 0.8 to 0.3 the range becomes 0.3..1. With
	// equal values it stays 0..1.
	if (cur_val > target)
	{
		_min_val = target;
	}
	else if (target > cur_val)
	{
		_max_val = target;
	}
	return ret;
}

// Capture, then timer; a refusal of either undoes both.
int PotBehaviour::start_gesture(int mode, int tracking_type)
{
	_mode = mode;
	MouseCapture capture(_ctrl, MouseCapture::TrackingType(tracking_type));
	int ret = _ctrl.send_message(capture);
	if (ret != 0)
	{
		// The capture flag is still false here, so stop sends no release for a capture that was
		// refused.
		stop();
		return ret;
	}
	_capture_flag = true;
	_last_time = sys::get_time_stamp();
	int id = -1;
	SetTimer set_timer(_ctrl, TIMER_PERIOD, id);
	ret = _ctrl.send_message(set_timer);
	if (ret != 0)
	{
		stop();
		return ret;
	}
	_timer_id = id;
	return 0;
}

void PotBehaviour::stop_mouse_capture()
{
	// Returning here keeps a pending release position for the next real release.
	if (!_capture_flag)
	{
		return;
	}
	if (_release_pos_flag)
	{
		_release_pos_flag = false;
		MouseRelease release(_ctrl, _ctrl.get_coord() + _release_pos);
		_ctrl.send_message(release);
	}
	else
	{
		MouseRelease release(_ctrl);
		_ctrl.send_message(release);
	}
	_capture_flag = false;
}

void PotBehaviour::stop()
{
	cancel_timer(_ctrl, _timer_id);
	stop_mouse_capture();
	_mode = Mode_IDLE;
	_uniform_flag = false;
}

void PotBehaviour::drag_record_mouse_move(int prim, int sec, int pix_range, double sec_rate)
{
	if (_first_move_flag)
	{
		_last_pos_prim = prim;
		_last_pos_sec = sec;
		_first_move_flag = false;
	}
	if (prim == 0 && sec == 0)
	{
		return;
	}
	if (is_compat_tracking())
	{
		int const pos_prim = prim;
		int const pos_sec = sec;
		// Positions become movements. The first recorded position was stored as the last one just
		// above, so it yields a zero step and the value does not jump.
		prim = pos_prim - _last_pos_prim;
		sec = pos_sec - _last_pos_sec;
		_last_pos_prim = pos_prim;
		_last_pos_sec = pos_sec;
	}

	// Each sample weighs 0.9, so the axis follows a change of direction almost at once. From the
	// initial 1 and 0, a move of 0 along and 10 across gives 0.1 and 9, an angle of about 0.011,
	// which selects the cross axis.
	_avg_prim += 0.9f * (float(std::abs(prim)) - _avg_prim);
	_avg_sec += 0.9f * (float(std::abs(sec)) - _avg_sec);
	float const angle = (std::fabs(_avg_sec) >= 1e-9f)
		? std::atan(_avg_prim / _avg_sec) : float(M_PI);
	// The thresholds are π/8 and 3π/8; between them the axis stays as it was, so a diagonal
	// movement does not make it flicker.
	if (_axis == 0 && angle <= 0.39269908169872414f)
	{
		_axis = 1;
	}
	else if (_axis == 1 && angle >= 1.1780972450961724f)
	{
		_axis = 0;
		_sec_travel = 0;
	}

	double step = prim;
	if (_axis == 1)
	{
		step = sec * sec_rate;
		std::int64_t const old_travel = _sec_travel;
		_sec_travel += std::abs(sec);
		if (old_travel <= SEC_TRAVEL_FREE && _sec_travel > SEC_TRAVEL_FREE)
		{
			// When the notches let go, the raw position restarts from the current target;
			// otherwise the value would jump by the distance the notch had been holding back.
			_raw_pos = _target_val;
		}
	}
	// A control without travel cannot turn pixels into values.
	step = (pix_range != 0) ? step / pix_range : 0.0;
	move_raw_pos(step);
	update_target();
}

void PotBehaviour::drag_move_target_val(double delta)
{
	move_raw_pos(delta);
	update_target();
}

void PotBehaviour::drag_set_target_val(double pos)
{
	_raw_pos = pos;
	update_target();
}

// Beyond an end, movement accumulates while it continues and is forgotten
// as soon as the pointer turns back.
void PotBehaviour::move_raw_pos(double step)
{
	if (_raw_pos > 1 && step < 0)
	{
		// From 1.3, a step of -0.02 gives 0.98 rather than 1.28, so turning back acts immediately.
		_raw_pos = 1 + step;
	}
	else if (_raw_pos < 0 && step > 0)
	{
		_raw_pos = step;
	}
	else
	{
		_raw_pos += step;
	}
}

void PotBehaviour::update_target()
{
	if (_sec_travel > SEC_TRAVEL_FREE)
	{
		_target_val = _raw_pos;
	}
	else
	{
		find_nearest_notch(_raw_pos, _target_val);
	}
}

// Another notch is taken only when the pointer is more than three times
// closer to it than to the current target.
void PotBehaviour::find_nearest_notch(double pos, double cur)
{
	if (!has_notches())
	{
		// Without notches the target may lie outside 0..1; drag and get_final_val clamp it.
		_target_val = pos;
		return;
	}
	double const p = std::clamp(pos, 0.0, 1.0);
	double cur_dist = NO_DIST;
	if (cur >= 0 && cur <= 1)
	{
		cur_dist = std::fabs(p - cur);
	}
	else
	{
		// A target outside the range has no hold: its distance stays at NO_DIST, so the nearest
		// notch wins.
		cur = -1.0;
	}
	double best = NO_DIST;
	for (double n : *_notch_list_ptr)
	{
		double const d = std::fabs(p - n);
		// With the target at 0.5 and a notch at 0.75, position 0.7 switches (3 × 0.05 < 0.2) but
		// 0.68 does not (3 × 0.07 > 0.18).
		if (d < best && 3.0 * d < cur_dist)
		{
			best = d;
			cur = n;
		}
	}
	_target_val = cur;
}

bool PotBehaviour::drag(double& val, double time)
{
	double const dt = time - _last_time;
	double const diff = _target_val - val;
	double const dist = std::fabs(diff);
	double new_val = _target_val;
	if (dist > 1e-6)
	{
		double rate = _notch_hardness;
		// The gap shrank quickly: closing speeds up.
		if (_prev_dist > 1.5 * dist)
		{
			rate *= _prev_dist / dist;
		}
		// Exponential approach, independent of how time is cut into steps while the rate is
		// constant. At a rate of 3 and a step of 0.03 s, about 43 % of the gap is closed. Within
		// 1e-6 the target is taken exactly, so the movement can end.
		new_val = val + diff * (1 - std::exp(-2 * M_PI * rate * dt));
	}
	new_val = std::clamp(new_val, 0.0, 1.0);
	_prev_dist = dist;
	_last_time = time;
	_moving_flag = !(new_val == val);
	val = new_val;
	return _moving_flag;
}

bool PotBehaviour::attract(double& val, double time, double speed)
{
	double const dt = time - _last_time;
	bool const zero_req = (std::fabs(speed) < 1e-9);
	if (std::fabs(_attract_speed) < 1e-6 && std::fabs(8 * speed) < 1e-9)
	{
		_attract_speed = 0;
	}
	if (_uniform_flag)
	{
		// Uniform movement takes a speed without ramping and ignores a zero request, so it runs on
		// at its last speed until it meets a bound.
		if (!zero_req)
		{
			_attract_speed = speed;
		}
	}
	else
	{
		// A requested speed is approached slowly, a stop brakes fast.
		double const k = zero_req ? 1.0 : 1.0 / 64;
		double const lo = std::min(_attract_speed, speed);
		double const hi = std::max(_attract_speed, speed);
		_attract_speed += 8 * k * dt * (speed - _attract_speed);
		// A step over 0.125 s would overshoot while braking, since 8 × dt then exceeds 1; the
		// clamp stops it at the requested speed.
		_attract_speed = std::clamp(_attract_speed, lo, hi);
	}
	double const old_val = val;
	val += dt * _attract_speed;
	double const lo = _bounded_flag ? _min_val : 0.0;
	double const hi = _bounded_flag ? _max_val : 1.0;
	if (val < lo || val > hi)
	{
		_attract_speed = 0;
		val = std::clamp(val, lo, hi);
	}
	_last_time = time;
	_moving_flag = !(val == old_val);
	return _moving_flag;
}

}  // namespace pengui
