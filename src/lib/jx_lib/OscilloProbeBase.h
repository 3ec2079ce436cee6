#pragma once

#include "mppi/modulation/ModProbeInterface.h"
#include "pengui/OscilloProbeInterface.h"

#include <atomic>

namespace jx_lib
{

// The exchange between a value ticked on the audio thread and a scope drawn on
// the editor's: the range swept since the editor's last reading, in display
// units (0 the top of the scope, 1 the bottom). No lock: each value is one
// atomic word, so none is ever seen half written. The editor takes the range
// and starts the next one from the last value by exchange, and the audio
// thread widens the range by compare-exchange, so a tick that meets a reading
// lands in one range or the other; the worst is a range that starts from the
// value before it.
//
// do_get_min_max, do_reset and do_read_and_reset are what the toolkit's scope
// renderer calls.
class OscilloProbeBase : public mppi::ModProbeInterface, public pengui::OscilloProbeInterface
{
public:
	~OscilloProbeBase() override = default;

	// Editor thread, after reading: the next reading starts where the signal is.
	void do_reset() override;
	void do_get_min_max(float& lo, float& hi) const override;
	void do_read_and_reset(float& lo, float& hi) override;

protected:
	explicit OscilloProbeBase(float start);

	// Audio thread.
	void record(float x);
	void set_amount(float amount) { _amount.store(amount, std::memory_order_relaxed); }
	float get_amount() const { return _amount.load(std::memory_order_relaxed); }

private:
	// From the swept values to display units.
	virtual void do_map_range(float& lo, float& hi) const = 0;

	std::atomic<float> _amount { 0.0f };
	std::atomic<float> _min;
	std::atomic<float> _max;
	std::atomic<float> _last;
};

}  // namespace jx_lib
