/*
 * Draws the graduation and then the LED picture over it, each only while its flag is set. The
 * opacity is worked out afresh from the value at each redraw, so the listeners only have to set
 * the value when notify asks them.
 */
#include "pengui/VuMeterLed.h"

#include "pengui/Redraw.h"
#include "pengui/ctrl_fnc.h"

#include <cmath>

namespace pengui
{

void VuMeterLed::set_graduation_pic(Picture const& pic)
{
	_graduation_pic = pic;
	_pic_flags |= PicFlag_GRADUATION;
}

void VuMeterLed::set_led_pic(Picture const& pic)
{
	_led_pic = pic;
	_pic_flags |= PicFlag_LED;
}

double VuMeterLed::compute_opacity(double level)
{
	// Above 1 and not a number show the full bar.
	double const v = (level >= 0) ? ((level <= 1) ? level : 1.0) : (std::isnan(level) ? 1.0 : 0.0);
	double const x = 2.772588722239781;   // ln 16
	// A level of 0.2 gives log(1 + 0.2 * 15) / log(16) = 0.5, while 0 and 1 map to themselves.
	return std::log(1 + v * (std::exp(x) - 1)) / x;
}

void VuMeterLed::do_activate(bool /*flag*/)
{
	invalidate_all();
}

int VuMeterLed::redraw(Redraw& msg)
{
	Rect const zone = local_zone(*this, msg);
	RenderingBufferInterface& buf = msg.get_rend_buf_ref();
	if ((_pic_flags & PicFlag_GRADUATION) != 0)
	{
		_graduation_pic.blit(zone, buf);
	}
	if ((_pic_flags & PicFlag_LED) != 0)
	{
		_led_pic.blit_alpha(zone, buf, float(compute_opacity(get_val())));
	}
	return 0;
}

int VuMeterLed::notify(Notify& /*msg*/)
{
	send_custom_event(0, nullptr);
	return 0;
}

int VuMeterLed::show_object(ShowObject& msg)
{
	_timer.show_object(msg);
	return 0;
}

}  // namespace pengui
