#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/VuMeterTimer.h"

namespace pengui
{

// An analogue meter: a needle picture turned by an angle proportional to the
// level held in the value, with optional light, graduation and cover
// pictures. Each refresh tick asks the listeners (custom event 0) to set the
// value. Angles are in turns, counter-clockwise from the right-hand
// horizontal.
class VuMeterNeedle : public ControlInterface
{
public:
	enum PicFlag
	{
		PicFlag_GRADUATION = 1,
		PicFlag_LIGHT = 2,
		PicFlag_ARROW = 4,
		PicFlag_COVER = 16
	};

	VuMeterNeedle() = default;
	// Stops an own timer still running.
	~VuMeterNeedle() override { desactivate_vu(); }

	void set_graduation_pic(Picture const& pic);
	void remove_graduation_pic() { _pic_flags &= ~PicFlag_GRADUATION; }
	void set_light_pic(Picture const& pic);
	void remove_light_pic() { _pic_flags &= ~PicFlag_LIGHT; }
	void set_arrow_pic(Picture const& pic);
	void remove_arrow_pic() { _pic_flags &= ~PicFlag_ARROW; }
	void set_cover_pic(Picture const& pic);
	void remove_cover_pic() { _pic_flags &= ~PicFlag_COVER; }

	void set_time_refresh(float seconds) { _timer.set_period(seconds); }
	void select_built_in_timer(bool on) { _timer.select_built_in(on); }
	void activate_vu() { _timer.activate(); }
	void desactivate_vu() { _timer.deactivate(); }
	int get_timer_id() const { return _timer.get_timer_id(); }

	void set_angles(float start, float range);
	void set_radius(float radius) { _radius = radius; }
	// Needle angle for a level, in radians.
	double compute_angle(double level) const;

protected:
	void do_activate(bool flag) override;
	int redraw(Redraw& msg) override;
	int notify(Notify& msg) override;
	int show_object(ShowObject& msg) override;

private:
	Picture _graduation_pic;
	Picture _light_pic;
	Picture _arrow_pic;
	Picture _cover_pic;
	int _pic_flags = 0;
	VuMeterTimer _timer { *this, 0.0f };
	// Every user sets these before showing the meter.
	float _start_angle = 0;
	float _angle_range = 0;
	float _radius = 0;
};

}  // namespace pengui
