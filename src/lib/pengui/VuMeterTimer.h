#pragma once

namespace pengui
{

class ControlInterface;
class ShowObject;

// The refresh timer that a meter runs for itself while it is shown, unless
// its owner ticks it. Its ticks reach the control as Notify messages.
class VuMeterTimer
{
public:
	VuMeterTimer(ControlInterface& ctrl, float period_s) : _ctrl(ctrl), _period_s(period_s) {}
	VuMeterTimer(VuMeterTimer const&) = delete;
	VuMeterTimer& operator=(VuMeterTimer const&) = delete;
	// Stops a timer still running.
	~VuMeterTimer() { deactivate(); }

	// Takes effect at the next start.
	void set_period(float period_s) { _period_s = period_s; }
	float get_period() const { return _period_s; }
	int get_timer_id() const { return _timer_id; }
	bool is_built_in() const { return _built_in_flag; }

	void select_built_in(bool flag);
	// Nothing when a timer is set; a refused timer leaves none.
	void activate();
	void deactivate();
	void show_object(ShowObject const& msg);

private:
	ControlInterface& _ctrl;
	int _timer_id = -1;
	float _period_s;
	bool _built_in_flag = true;
};

}  // namespace pengui
