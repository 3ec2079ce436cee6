/*
 * Draws the meter in layers: graduation, light, needle, then the cover, which can hide part of the
 * needle. The value is read once per redraw and sets both the light's opacity and the needle's
 * angle. set_angles only stores its numbers, so they show at the next redraw.
 */
#include "pengui/VuMeterNeedle.h"

#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"

#include <cmath>

namespace pengui
{

void VuMeterNeedle::set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

void VuMeterNeedle::set_light_pic(Picture const& pic)
{
	_light_pic = pic;
	_pic_flags |= PicFlag_LIGHT;
}

void VuMeterNeedle::set_arrow_pic(Picture const& pic)
{
	_arrow_pic = pic;
	_pic_flags |= PicFlag_ARROW;
}

void VuMeterNeedle::set_cover_pic(Picture const& pic)
{
	_cover_pic = pic;
	_pic_flags |= PicFlag_COVER;
}

void VuMeterNeedle::set_angles(float start, float range)
{
	_start_angle = start;
	_angle_range = range;
}

double VuMeterNeedle::compute_angle(double level) const
{
	// Turns to radians: start 0.375, range -0.25 and level 0.5 give a quarter turn, straight up.
	// The level is not limited here.
	return (double(_angle_range) * level + double(_start_angle)) * 2 * M_PI;
}

void VuMeterNeedle::do_activate(bool /*flag*/)
{
	invalidate_all();
}

int VuMeterNeedle::redraw(Redraw& msg)
{
	Rect const zone = local_zone(*this, msg);
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		_graduation_pic.blit(zone, buf);
	}
	double const v = get_val();
	double const angle = compute_angle(v);
	float const dx = float(std::cos(angle) * _radius);
	// Negated because y grows downwards.
	float const dy = float(-std::sin(angle) * _radius);
	if ((_pic_flags & PicFlag_LIGHT) != 0)
	{
		_light_pic.blit_alpha(zone, buf, float(v));
	}
	if ((_pic_flags & PicFlag_ARROW) != 0)
	{
		// Subtracting the offset moves the picture the other way: dy = -50 raises the zone's top
		// by 50 and draws the needle 50 pixels higher.
		_arrow_pic.blit_rotate(float(zone.left) - dx, float(zone.top) - dy,
		                       Coord2D(zone.right - zone.left, zone.bottom - zone.top),
		                       float(angle), buf);
	}
	if ((_pic_flags & PicFlag_COVER) != 0)
	{
		_cover_pic.blit(zone, buf);
	}
	return 0;
}

int VuMeterNeedle::notify(Notify& /*msg*/)
{
	send_custom_event(0, nullptr);
	return 0;
}

int VuMeterNeedle::show_object(ShowObject& msg)
{
	_timer.show_object(msg);
	return 0;
}

}  // namespace pengui
