/*
 * Draws the knob from its pictures and turns mouse gestures into value changes. The value becomes
 * an angle, and the angle gives both the button frame and the spot position. A press selects
 * dragging or attracting in the pot behaviour; mouse moves then feed the drag or adjust the
 * attraction speed, and notify passes the time on to the running gesture. The skin and the pot
 * behaviour are made on demand, so code that only reads them must cope with their absence.
 */
#include "pengui/Knob.h"

#include "pengui/MouseClick.h"
#include "pengui/MouseMove.h"
#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"
#include "sys/fnc.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace pengui
{

Knob::Knob() = default;

Knob::~Knob()
{
	// The pot behaviour was built on a reference to this knob, so it is stopped here, while the
	// knob's members still exist.
	if (_pot_uptr != nullptr)
	{
		_pot_uptr->stop();
	}
}

void Knob::set_nbr_button_frames(int n)
{
	// A strip needs one frame for the angle to pick.
	std::size_t const nbr = std::size_t((n < 1) ? 1 : n);
	basic::DynArray<ButtonFrame>& frame_arr = use_skin()._frame_arr;
	frame_arr.resize(nbr);
	// Each frame is reset whatever the resize kept, so no earlier picture stays marked present.
	for (std::size_t i = 0; i < nbr; ++i)
	{
		frame_arr[i] = ButtonFrame();
	}
}

Knob::Skin& Knob::use_skin()
{
	if (_skin_uptr == nullptr)
	{
		_skin_uptr = std::make_unique<Skin>();
	}
	return *_skin_uptr;
}

// Const because read access such as use_pot also comes through here; the pointer is mutable for
// that reason, and the cast gives the pot the writable knob it works on.
PotBehaviour& Knob::use_pot_rw() const
{
	if (_pot_uptr == nullptr)
	{
		_pot_uptr = std::make_unique<PotBehaviour>(*const_cast<Knob*>(this));
	}
	return *_pot_uptr;
}

Knob::ButtonFrame const& Knob::use_frame(int index) const
{
	// Shared by all knobs without a skin; its present flag stays false, so nothing is drawn from
	// it.
	static const ButtonFrame none;
	return (_skin_uptr != nullptr) ? _skin_uptr->_frame_arr[std::size_t(index)] : none;
}

void Knob::set_button_pic(int index, Picture const& pic)
{
	// Without a skin the frame count is 1, so index 0 is accepted and makes the skin.
	if (index >= 0 && index < get_nbr_button_frames())
	{
		ButtonFrame& frame = use_skin()._frame_arr[std::size_t(index)];
		frame._pic = pic;
		frame._present_flag = true;
	}
}

void Knob::remove_button_pic(int index)
{
	if (_skin_uptr != nullptr && index >= 0 && index < get_nbr_button_frames())
	{
		// The picture itself stays stored; only the flag hides it.
		_skin_uptr->_frame_arr[std::size_t(index)]._present_flag = false;
	}
}

void Knob::set_spot_pic(Picture const& pic)
{
	use_skin()._spot_pic = pic;
	_pic_flags |= PicFlag_SPOT;
}

void Knob::set_spot_shadow_pic(Picture const& pic)
{
	use_skin()._spot_shadow_pic = pic;
	_pic_flags |= PicFlag_SPOT_SHADOW;
}

void Knob::set_spot_shadow_offset(float x, float y)
{
	_shadow_x = x;
	_shadow_y = y;
}

void Knob::set_arrow_pic(Picture const& pic)
{
	use_skin()._arrow_pic = pic;
	_pic_flags |= PicFlag_ARROW;
}

void Knob::set_angles(float start, float range)
{
	_start_angle = start;
	_angle_range = range;
}

void Knob::set_graduation_pic(Picture const& pic)
{
	use_skin()._graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

void Knob::set_mask_pic(Picture const& pic)
{
	use_skin()._mask_pic = pic;
	_pic_flags |= PicFlag_MASK;
}

void Knob::set_selection_pic(Picture const& pic)
{
	use_skin()._selection_pic = pic;
	_pic_flags |= PicFlag_SELECTION;
}

void Knob::set_transparency(float t)
{
	if (is_new_transparency(t, _transparency))
	{
		_transparency = t;
		invalidate_all();
	}
}

double Knob::compute_angle(double val) const
{
	// With the default angles, value 0 gives 0.625 turn (lower left), 0.5 gives 0.25 turn (top)
	// and 1 gives -0.125 turn (lower right).
	return 2 * M_PI * (double(_start_angle) + double(_angle_range) * val);
}

void Knob::get_spot_pos(float& x, float& y) const
{
	double const angle = compute_angle(get_val());
	x = float(std::cos(angle) * _radius);
	// Angles have y up while window rows grow downward, hence the minus sign: at the top, a radius
	// of 10 gives y = -10.
	y = float(-std::sin(angle) * _radius);
}

int Knob::find_button_frame(double angle, float& turn) const
{
	int const n = get_nbr_button_frames();
	double const per = _button_angle_per;
	// The half frame added here centres each frame on its angle, so frame 0 covers half a step on
	// both sides of the base. With 4 frames, period 1, base 0 and an angle of 0.3 turn, x is
	// 0.425, t is 1.7 and frame 1 is chosen.
	double const x = 0.5 / n + (angle / (2 * M_PI) - _button_angle_base) / per;
	// Taking the fraction wraps angles outside one period, negative ones included. For x just
	// below a whole number it can round up to 1, which makes i equal n; the test below catches
	// that too.
	double const t = (x - std::floor(x)) * n;
	double const i = std::floor(t);
	// A zero period gives no strip position: the first frame, unturned.
	if (!(i >= 0 && i < n))
	{
		turn = 0;
		return 0;
	}
	// What the frame's own angle lacks: in the example above, 1/4 * (1.7 - 1 - 0.5) = 0.05 turn,
	// which added to frame 1's 0.25 turn gives 0.3.
	turn = float(per / n * (t - i - 0.5) * 2 * M_PI);
	return int(i);
}

void Knob::stop_user_action()
{
	if (_pot_uptr != nullptr)
	{
		_pot_uptr->stop();
	}
	_released_flag = false;
}

void Knob::do_activate(bool /*flag*/)
{
	invalidate_all();
}

void Knob::do_highlight(int /*level*/, bool /*on*/)
{
	invalidate_all();
}

// Paints from back to front, so the order of the blocks decides which picture covers which.
int Knob::redraw(Redraw& msg)
{
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	Rect const zone = local_zone(*this, msg);
	float const alpha = _transparency;
	double const angle = compute_angle(get_val());
	// Every picture flag set has made the skin.
	Skin const* const skin_ptr = _skin_uptr.get();
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		blit_opacity(skin_ptr->_graduation_pic, zone, buf, alpha);
	}

	float turn = 0;
	ButtonFrame const& frame = use_frame(find_button_frame(angle, turn));
	if (frame._present_flag)
	{
		if (_rotating_button_flag)
		{
			draw_at(frame._pic, 0, 0, turn, zone, buf, alpha);
		}
		else
		{
			blit_opacity(frame._pic, zone, buf, alpha);
		}
	}

	float sx = 0;
	float sy = 0;
	get_spot_pos(sx, sy);
	// The spot has a single picture, so it turns by the whole angle and not by a remainder as the
	// button does.
	float const spot_turn = _rotating_spot_flag ? float(angle) : 0.0f;
	// The shadow is drawn before the spot, which then covers it where they overlap.
	if ((_pic_flags & PicFlag_SPOT_SHADOW) != 0)
	{
		draw_at(skin_ptr->_spot_shadow_pic, sx + _shadow_x, sy + _shadow_y, spot_turn, zone, buf, alpha);
	}
	if ((_pic_flags & PicFlag_SPOT) != 0)
	{
		draw_at(skin_ptr->_spot_pic, sx, sy, spot_turn, zone, buf, alpha);
	}

	if ((_pic_flags & PicFlag_MASK) != 0)
	{
		blit_opacity(skin_ptr->_mask_pic, zone, buf, alpha);
	}
	for (int level = 0; level < HighlightInfo::NBR_LEVELS; ++level)
	{
		if (is_highlighted(level) && has_highlight_pic(level))
		{
			blit_opacity(use_highlight_pic(level), zone, buf, alpha);
		}
	}
	if ((_pic_flags & PicFlag_SELECTION) != 0 && is_activated())
	{
		blit_opacity(skin_ptr->_selection_pic, zone, buf, alpha);
	}
	// The mode can still be dragging once the released flag is set, so both are tested to hide the
	// arrow.
	if ((_pic_flags & PicFlag_ARROW) != 0 && get_pot_mode() == PotBehaviour::Mode_DRAGGING
	    && !_released_flag)
	{
		blit_opacity(skin_ptr->_arrow_pic, zone, buf, alpha);
	}
	redraw_top_layer(msg, 0, 0);
	return 0;
}

int Knob::mouse_capture_lost(MouseCaptureLost& /*msg*/)
{
	lose_capture(use_pot_rw(), _pressed_flag, _released_flag);
	return 0;
}

void Knob::do_press(MouseClick const& msg)
{
	PotBehaviour& pot = use_pot_rw();
	if (!begin_press(pot, msg, _pressed_flag, _released_flag))
	{
		return;
	}
	int const zone = find_corner_zone(msg.get_pos());
	// With no angle range neither end lies in a corner, so the press starts a drag instead.
	if (zone != 0 && _angle_range != 0)
	{
		// Each corner runs the value toward the end whose angle lies there.
		float const dir = (_angle_range > 0) ? float(-zone) : float(zone);
		_click_pos = msg.get_pos();
		// With the default negative range, a lower left press gives -1 times the side speed,
		// toward value 0; a positive range swaps the directions.
		_attract_speed = dir * _side_click_speed;
		pot.start_attracting(get_val());
	}
	else
	{
		pot.start_dragging(get_val());
	}
}

int Knob::find_corner_zone(Coord2D const& pos) const
{
	std::int64_t x = 0;
	std::int64_t y = 0;
	std::int64_t w = 0;
	std::int64_t h = 0;
	Coord2D const local = pos - get_coord();
	ButtonFrame const& frame = use_frame(0);
	if (frame._present_flag)
	{
		// Frame 0 stands for the whole strip, whichever frame is shown. Adding the hot point moves
		// the origin from the knob's centre to the picture's corner.
		Picture const& pic = frame._pic;
		Coord2D const hot = pic.get_hot();
		Rect const& box = pic.get_box();
		x = local.x + hot.x;
		y = local.y + hot.y;
		w = std::int64_t(box.right) - box.left;
		h = std::int64_t(box.bottom) - box.top;
	}
	else
	{
		Rect const& box = get_box();
		x = local.x - box.left;
		y = local.y - box.top;
		w = std::int64_t(box.right) - box.left;
		h = std::int64_t(box.bottom) - box.top;
	}
	// The lower left triangle, where y/h > x/w + 2/3, multiplied out to avoid dividing by a side.
	// In a 60 by 60 box the point (5, 50) gives 9000 > 8100 and returns -1.
	if (3 * y * w > (3 * x + 2 * w) * h)
	{
		return -1;
	}
	// The mirrored triangle, where y/h > 5/3 - x/w: in the same box (55, 55) gives 9900 > 8100 and
	// returns 1.
	if (3 * y * w > (5 * w - 3 * x) * h)
	{
		return 1;
	}
	return 0;
}

void Knob::do_release()
{
	end_press(use_pot_rw(), _pressed_flag, _released_flag);
}

int Knob::mouse_move(MouseMove& msg)
{
	if (_released_flag)
	{
		return 0;
	}
	Coord2D const& pos = msg.get_pos();
	// The mode reads idle when there is no pot, so both branches below can use the pointer.
	int const mode = get_pot_mode();
	if (mode == PotBehaviour::Mode_DRAGGING)
	{
		// y is negated so that an upward move counts as positive.
		_pot_uptr->drag_record_mouse_move(-pos.y, pos.x, _height, _xy_rate);
		drag_step(*_pot_uptr);
	}
	else if (mode == PotBehaviour::Mode_ATTRACTING)
	{
		float const dx = float(pos.x - _click_pos.x);
		// Within 4 pixels of the press the speed chosen by the corner is kept.
		if (std::fabs(dx) > 4)
		{
			// The speed grows with the square of the distance and keeps its sign: at side speed 1,
			// 128 pixels to the right give 0.25 and 256 to the left give -1.
			_attract_speed = dx * std::fabs(dx) * _side_click_speed / 65536;
			_pot_uptr->attract_set_uniform_mvt();
		}
	}
	return 0;
}

int Knob::notify(Notify& msg)
{
	tick_gesture(use_pot_rw(), msg.get_time_stamp(), _pressed_flag, _released_flag, _attract_speed);
	return 0;
}

}  // namespace pengui
