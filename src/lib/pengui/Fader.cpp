/*
 * Turns mouse gestures and timer ticks into value changes and draws the value as a stack of
 * layers. A press starts either dragging or attracting, and _pot knows which one is running;
 * mouse_move and notify feed that gesture, while redraw reads the current value again through
 * get_button_pos. Both directions share the gesture code because positions are projected on
 * _main_axis and _cross_axis, which therefore have to match _direction. _pic_flags tells redraw
 * which of the single pictures are set.
 */
#include "pengui/Fader.h"

#include "pengui/MouseClick.h"
#include "pengui/MouseMove.h"
#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"
#include "basic/round_int.h"

#include <cmath>
#include <cstdint>

namespace pengui
{

namespace
{

// Gives -1, 0 or 1. With a zero amplitude the pointer distance in mouse_move becomes 0 and the
// speed stays as it was.
int sign_of(int x)
{
	return (x > 0) - (x < 0);
}

}  // namespace

Fader::Fader()
{
	set_unity();
}

Fader::~Fader()
{
	// The pot was built on this fader, so its gesture has to end while the fader still exists.
	_pot.stop();
}

void Fader::set_direction(Direction dir)
{
	_direction = dir;
	// The axes are derived from _direction, so they are computed again after it changes.
	set_unity();
}

void Fader::set_unity()
{
	// Screen y grows downward: (0, -1) is upward.
	if (_direction == Direction_H)
	{
		_main_axis = Coord2D(1, 0);
		_cross_axis = Coord2D(0, -1);
	}
	else
	{
		_main_axis = Coord2D(0, -1);
		_cross_axis = Coord2D(1, 0);
	}
}

void Fader::set_button_pic(Picture const& pic)
{
	_button_pic = pic;
	_pic_flags |= PicFlag_BUTTON;
}

void Fader::set_arrow_pic(Picture const& pic)
{
	_arrow_pic = pic;
	_pic_flags |= PicFlag_ARROW;
}

void Fader::set_nbr_wheel_frames(int n)
{
	// A negative count is taken as 0; converted to size_t it would ask for a huge array.
	_wheel_arr.resize(std::size_t((n < 0) ? 0 : n));
}

void Fader::set_wheel_pic(int index, Picture const& pic)
{
	if (index >= 0 && std::size_t(index) < _wheel_arr.size())
	{
		_wheel_arr[std::size_t(index)] = pic;
	}
}

void Fader::set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

void Fader::set_mask_pic(Picture const& pic)
{
	_mask_pic = pic;
	_pic_flags |= PicFlag_MASK;
}

void Fader::set_selection_pic(Picture const& pic)
{
	_selection_pic = pic;
	_pic_flags |= PicFlag_SELECTION;
}

void Fader::set_transparency(float t)
{
	if (is_new_transparency(t, _transparency))
	{
		_transparency = t;
		invalidate_all();
	}
}

void Fader::get_button_pos(float& x, float& y) const
{
	float const p = float(double(_amplitude) * get_val());
	if (_direction == Direction_H)
	{
		x = p;
		y = 0;
	}
	else
	{
		x = 0;
		// With an amplitude of 200, the value 0.25 gives p = 50 and y = 150, so a growing value
		// moves the button up.
		y = float(_amplitude) - p;
	}
}

void Fader::make_vector(float& x, float& y, Direction dir, float length)
{
	if (dir == Direction_H)
	{
		x = length;
		y = 0;
	}
	else
	{
		x = 0;
		y = -length;
	}
}

Coord2D Fader::get_button_pixel() const
{
	float bx = 0;
	float by = 0;
	get_button_pos(bx, by);
	return Coord2D(basic::round_int(bx), basic::round_int(by));
}

bool Fader::find_wheel_frames(double val, WheelDraw& first, WheelDraw& second) const
{
	int const n = int(_wheel_arr.size());
	if (n < 1)
	{
		return false;
	}
	// The whole part of u counts complete turns of the strip and is dropped by fmod; the rest,
	// times n, is a fractional frame number.
	double const u = (val - _wheel_rel_pos) / _wheel_val_step;
	double f = std::fmod(u, 1.0) * n;
	// Below the relative position the strip runs on backward.
	if (f < 0)
	{
		f += n;
	}
	// A zero value step leaves no phase: frame 0 at rest.
	if (!(f >= 0 && f < n))
	{
		// This also catches a tiny negative f that rounds to exactly n when n is added, which
		// would index past the strip.
		f = 0;
	}
	int const i = int(std::floor(f));
	double const q = _wheel_pix_step / n;
	double const phase = f - i;
	double const o = q * phase;
	// With 4 frames, a pixel step of 20 and f = 2.4, q is 5 and o is 2: frame 2 is drawn at offset
	// 2 with opacity 0.6, frame 3 at -3 with 0.4. The two opacities add up to 1.
	first = WheelDraw { i, float(o), float(1 - phase) };
	// The modulo lets the last frame fade into frame 0; a strip of one frame fades into itself.
	second = WheelDraw { (i + 1) % n, float(o - q), float(phase) };
	return true;
}

void Fader::draw_wheel(Rect const& zone, RenderingBufferInterface& buf) const
{
	WheelDraw draw_arr[2];
	if (!find_wheel_frames(get_val(), draw_arr[0], draw_arr[1]))
	{
		return;
	}
	for (WheelDraw const& d : draw_arr)
	{
		float x = 0;
		float y = 0;
		// A positive offset goes right on a horizontal fader and up on a vertical one, the same
		// way as a growing value.
		make_vector(x, y, _direction, d._offset);
		draw_at(_wheel_arr[std::size_t(d._index)], x, y, 0, zone, buf, d._opacity);
	}
}

void Fader::draw_moving(Picture const& pic, bool moving_flag, float bx, float by, Rect const& zone,
                        RenderingBufferInterface& buf) const
{
	if (moving_flag)
	{
		draw_at(pic, bx, by, 0, zone, buf, _transparency);
	}
	else
	{
		blit_opacity(pic, zone, buf, _transparency);
	}
}

void Fader::stop_user_action()
{
	_pot.stop();
	_released_flag = false;
}

void Fader::do_activate(bool /*flag*/)
{
	invalidate_all();
}

void Fader::do_highlight(int /*level*/, bool /*on*/)
{
	invalidate_all();
}

int Fader::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	float const alpha = _transparency;
	float bx = 0;
	float by = 0;
	get_button_pos(bx, by);
	bool const selection_flag = ((_pic_flags & PicFlag_SELECTION) != 0 && is_activated());

	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		blit_opacity(_graduation_pic, zone, buf, alpha);
	}
	// The selection is drawn once per redraw: here, below the wheel and button, or after the
	// highlights when _selection_to_top_flag is set.
	if (selection_flag && !_selection_to_top_flag)
	{
		draw_moving(_selection_pic, _moving_selection_flag, bx, by, zone, buf);
	}
	draw_wheel(zone, buf);
	if ((_pic_flags & PicFlag_BUTTON) != 0)
	{
		draw_at(_button_pic, bx, by, 0, zone, buf, alpha);
	}
	if ((_pic_flags & PicFlag_MASK) != 0)
	{
		blit_opacity(_mask_pic, zone, buf, alpha);
	}
	if ((_pic_flags & PicFlag_ARROW) != 0 && _pot.get_mode() == PotBehaviour::Mode_DRAGGING
	    && !_released_flag)
	{
		draw_at(_arrow_pic, bx, by, 0, zone, buf, alpha);
	}
	for (int level = 0; level < HighlightInfo::NBR_LEVELS; ++level)
	{
		// A level can be on without having a picture, so both are checked before the picture is
		// used.
		if (is_highlighted(level) && has_highlight_pic(level))
		{
			draw_moving(use_highlight_pic(level), _moving_highlight_flag, bx, by, zone, buf);
		}
	}
	if (selection_flag && _selection_to_top_flag)
	{
		draw_moving(_selection_pic, _moving_selection_flag, bx, by, zone, buf);
	}
	redraw_top_layer(msg, basic::round_int(-bx), basic::round_int(-by));
	return 0;
}

int Fader::mouse_capture_lost(MouseCaptureLost& /*msg*/)
{
	lose_capture(_pot, _pressed_flag, _released_flag);
	return 0;
}

void Fader::do_press(MouseClick const& msg)
{
	if (!begin_press(_pot, msg, _pressed_flag, _released_flag))
	{
		return;
	}
	// Taking off the control's origin and the button's offset leaves the pointer relative to the
	// button picture.
	Coord2D const q = msg.get_pos() - get_coord() - get_button_pixel();
	if (!_wheel_click_mode_flag && !_button_pic.check_point(q))
	{
		_click_pos = msg.get_pos();
		// Positive toward higher values: on a vertical fader, 50 pixels above the button's origin
		// gives 50. With an amplitude of 200 and a side click speed of 1, the speed is 50.5 / 200
		// = 0.2525. The half pixel keeps the speed from being 0 when along is 0.
		float const along = float(q.x * _main_axis.x + q.y * _main_axis.y);
		// A fader without travel has no speed to give.
		_attract_speed = (_amplitude != 0)
			? (along + 0.5f) * _side_click_speed / float(_amplitude) : 0.0f;
		_pot.start_attracting(get_val());
	}
	else
	{
		_pot.set_mouse_release_pos(msg.get_pos() - get_coord());
		_pot.start_dragging(get_val());
	}
}

void Fader::do_release()
{
	// The pointer comes back onto the button where the gesture leaves it.
	_pot.set_mouse_release_pos(get_button_pixel());
	end_press(_pot, _pressed_flag, _released_flag);
}

int Fader::mouse_move(MouseMove& msg)
{
	if (_released_flag)
	{
		return 0;
	}
	Coord2D const& pos = msg.get_pos();
	if (_pot.get_mode() == PotBehaviour::Mode_DRAGGING)
	{
		std::int64_t const a = std::int64_t(pos.x) * _main_axis.x + std::int64_t(pos.y) * _main_axis.y;
		std::int64_t const c = std::int64_t(pos.x) * _cross_axis.x + std::int64_t(pos.y) * _cross_axis.y;
		int const travel = (_mouse_amp == -1) ? _amplitude : _mouse_amp;
		_pot.drag_record_mouse_move(int(a), int(c), travel, _xy_rate);
		drag_step(_pot);
		// The drag step may have moved the value, so the release position is taken again from
		// where the button is now.
		_pot.set_mouse_release_pos(get_button_pixel());
	}
	else if (_pot.get_mode() == PotBehaviour::Mode_ATTRACTING)
	{
		Coord2D const dp = pos - _click_pos;
		// Distance from the press, not from the button; the sign of the amplitude keeps it
		// positive toward higher values.
		float const d = float((dp.x * _main_axis.x + dp.y * _main_axis.y) * sign_of(_amplitude));
		// Up to 4 pixels of movement leave the speed chosen by do_press, or by an earlier move, as
		// it is.
		if (std::fabs(d) > 4)
		{
			// The speed grows with the square of the distance, and multiplying by the absolute
			// value keeps the direction: d = -32 with a side click speed of 1 gives -1024 / 65536
			// = -0.015625.
			_attract_speed = d * std::fabs(d) * _side_click_speed / 65536;
			_pot.attract_set_uniform_mvt();
		}
	}
	return 0;
}

int Fader::notify(Notify& msg)
{
	tick_gesture(_pot, msg.get_time_stamp(), _pressed_flag, _released_flag, _attract_speed);
	return 0;
}

}  // namespace pengui
