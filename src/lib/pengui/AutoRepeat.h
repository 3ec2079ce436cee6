#pragma once

namespace pengui
{

// Tells a held button when to repeat its action: at once on the press, one
// first delay later, then every period. Each answer may come a quarter of
// its interval early to absorb the jitter of the driving timer; the schedule
// moves by whole intervals so it never drifts, and when the calls lag more
// than two intervals behind, older events are dropped.
class AutoRepeat
{
public:
	AutoRepeat() = default;
	AutoRepeat(double first_delay, double period);
	virtual ~AutoRepeat() = default;

	void set_times(double first_delay, double period);
	double get_first_delay() const { return _first_delay; }
	double get_period() const { return _period; }

	// Call on the press.
	void start();
	// Whether an event is due now; never more than one per call.
	bool test_event();

private:
	double _first_delay = 0.25;   // s
	double _period = 0.05;        // s
	double _start_time = 0;
	double _last_event_time = 0;
	bool _repeating_flag = false;
};

}  // namespace pengui
