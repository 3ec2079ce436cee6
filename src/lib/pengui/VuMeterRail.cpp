#include "pengui/VuMeterRail.h"

#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"

#include <algorithm>
#include <cmath>

namespace pengui
{

namespace
{

// Edges that leave the other axis uncut.
constexpr int OPEN_LO = -536870911;
constexpr int OPEN_HI = 536870911;

// Rounded down, and kept where the conversion to int is defined; a product
// that is not a number (an amplitude that is not one, 0 x infinity) is 0.
int floor_edge(double x)
{
	return std::isnan(x) ? 0 : int(std::floor(std::clamp(x, double(OPEN_LO), double(OPEN_HI))));
}

}  // namespace

void VuMeterRail::set_rail_pic(Picture const& pic)
{
	_rail_pic = pic;
	_pic_flags |= PicFlag_RAIL;
}

void VuMeterRail::set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

bool VuMeterRail::compute_clip(double val, Rect& clip) const
{
	if (_type != Type_HORIZONTAL && _type != Type_VERTICAL)
	{
		return false;
	}
	Rect const& box = _rail_pic.get_box();
	bool const horiz_flag = (_type == Type_HORIZONTAL);
	double const len = horiz_flag ? box.right - box.left : box.bottom - box.top;
	double const a = _amplitude;
	// Silence for a value that is not a number.
	double const v = std::isnan(val) ? 0.0 : val;
	int lo = 0;
	int hi = 0;
	if (a < 0)
	{
		lo = floor_edge(len * (1 + a * v));
		hi = int(len);
	}
	else
	{
		hi = floor_edge(horiz_flag ? v * a * len : a * len * v);
	}
	clip = (_type == Type_HORIZONTAL) ? Rect(lo, OPEN_LO, hi, OPEN_HI) : Rect(OPEN_LO, lo, OPEN_HI, hi);
	return true;
}

void VuMeterRail::do_activate(bool /*flag*/)
{
	invalidate_all();
}

int VuMeterRail::redraw(Redraw& msg)
{
	Rect const zone = local_zone(*this, msg);
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		_graduation_pic.blit(zone, buf);
	}
	if ((_pic_flags & PicFlag_RAIL) == 0)
	{
		return 0;
	}
	Rect clip;
	if (compute_clip(get_val(), clip))
	{
		_rail_pic.set_src_clipper(clip);
	}
	_rail_pic.blit(zone, buf);
	return 0;
}

int VuMeterRail::notify(Notify& /*msg*/)
{
	send_custom_event(0, nullptr);
	return 0;
}

int VuMeterRail::show_object(ShowObject& msg)
{
	_timer.show_object(msg);
	return 0;
}

}  // namespace pengui
