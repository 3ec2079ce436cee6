#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/VuMeterTimer.h"

#include <cstdint>

namespace pengui
{

// A level shown as a bar: only the part of the rail picture that matches the
// value is drawn, over an optional graduation. It measures nothing: each
// refresh tick asks the listeners (custom event 0) to set the value.
//
// Type 0 lays the bar along x, type 1 along y; any other type keeps the
// rail's last clip. The amplitude scales the value, and its sign picks the
// end the bar grows from: zero or positive from the left or top edge,
// negative from the right or bottom edge (-1 on a vertical rail is the usual
// meter rising from the bottom). A value that is not a number shows silence.
// Setters do not redraw; the next redraw uses them.
class VuMeterRail : public ControlInterface
{
public:
	enum Type
	{
		Type_HORIZONTAL = 0,
		Type_VERTICAL = 1
	};

	enum PicFlag
	{
		PicFlag_GRADUATION = 1,
		PicFlag_RAIL = 2
	};

	VuMeterRail() = default;
	// Stops an own timer still running.
	~VuMeterRail() override { deactivate_vu(); }

	void set_type(int type) { _type = type; }
	int get_type() const { return _type; }
	void set_amplitude(float amp) { _amplitude = amp; }
	float get_amplitude() const { return _amplitude; }

	void set_rail_pic(Picture const& pic);
	void remove_rail_pic() { _pic_flags &= ~std::uint32_t(PicFlag_RAIL); }
	void set_graduation_pic(Picture const& pic);
	void remove_graduation_pic() { _pic_flags &= ~std::uint32_t(PicFlag_GRADUATION); }
	std::uint32_t get_pic_flags() const { return _pic_flags; }

	// A timer already running keeps its period until it is set again.
	void set_time_refresh(float seconds) { _timer.set_period(seconds); }
	// Off: the owner ticks the meter (as a client of a shared timer).
	void select_built_in_timer(bool on) { _timer.select_built_in(on); }
	void activate_vu() { _timer.activate(); }
	void deactivate_vu() { _timer.deactivate(); }
	int get_timer_id() const { return _timer.get_timer_id(); }

	// The rail's source clip for a value, in the rail picture's own pixels
	// (right and bottom excluded) before it is cut to the picture; false for
	// a type that keeps the last clip.
	bool compute_clip(double val, Rect& clip) const;
	// The clip the rail was last drawn with, cut to the picture.
	Rect const& get_rail_clip() const { return _rail_pic.get_src_clipper(); }

protected:
	void do_activate(bool flag) override;
	int redraw(Redraw& msg) override;
	int notify(Notify& msg) override;
	int show_object(ShowObject& msg) override;

private:
	std::int32_t _type = Type_VERTICAL;
	float _amplitude = 1.0f;
	std::uint32_t _pic_flags = 0;
	VuMeterTimer _timer { *this, 0.0f };
	Picture _graduation_pic;
	Picture _rail_pic;
};

}  // namespace pengui
