#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/VuMeterTimer.h"

namespace pengui
{

// A bar of LEDs drawn as one picture whose opacity follows the level held in
// the value, on a logarithmic curve. It measures nothing: each refresh tick
// asks the listeners (custom event 0) to set the value.
class VuMeterLed : public ControlInterface
{
public:
	enum PicFlag
	{
		PicFlag_GRADUATION = 1,
		PicFlag_LED = 2
	};

	VuMeterLed() = default;
	// Stops an own timer still running.
	~VuMeterLed() override { deactivate_vu(); }

	void set_graduation_pic(Picture const& pic);
	void remove_graduation_pic() { _pic_flags &= ~PicFlag_GRADUATION; }
	void set_led_pic(Picture const& pic);
	void remove_led_pic() { _pic_flags &= ~PicFlag_LED; }

	void set_time_refresh(double seconds) { _timer.set_period(float(seconds)); }
	void select_built_in_timer(bool on) { _timer.select_built_in(on); }
	void activate_vu() { _timer.activate(); }
	void deactivate_vu() { _timer.deactivate(); }
	int get_timer_id() const { return _timer.get_timer_id(); }

	// Opacity of the LED picture for a level: log16(1 + 15 v), v limited to 0..1.
	static double compute_opacity(double level);

protected:
	void do_activate(bool flag) override;
	int redraw(Redraw& msg) override;
	int notify(Notify& msg) override;
	int show_object(ShowObject& msg) override;

private:
	Picture _graduation_pic;
	Picture _led_pic;
	int _pic_flags = 0;
	VuMeterTimer _timer { *this, -1.0f };
};

}  // namespace pengui
