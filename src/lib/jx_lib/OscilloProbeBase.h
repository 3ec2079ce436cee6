#pragma once

#include "mppi/ModProbeInterface.h"
#include "pengui/OscilloProbeInterface.h"

#include <atomic>

namespace jx_lib
{

// The exchange between a value ticked on the audio thread and a scope drawn on
// the editor's: the range swept since the editor's last reading, in display
// units (0 the top of the scope, 1 the bottom). No lock: each of the four
// values is one atomic word, so a reading may mix two blocks and a reset may
// drop a block's extremes; both only touch what is drawn.
//
// do_get_min_max and do_reset are what the toolkit's scope renderer calls.
class OscilloProbeBase : public mppi::ModProbeInterface, public pengui::OscilloProbeInterface
{
public:
	~OscilloProbeBase() override = default;

	// Editor thread, after reading: the next reading starts where the signal is.
	void do_reset() override;
	void do_get_min_max(float& lo, float& hi) const override = 0;

protected:
	explicit OscilloProbeBase(float start);

	// Audio thread.
	void record(float x);
	void set_amount(float amount) { _amount.store(amount, std::memory_order_relaxed); }
	float get_amount() const { return _amount.load(std::memory_order_relaxed); }
	float get_min() const { return _min.load(std::memory_order_relaxed); }
	float get_max() const { return _max.load(std::memory_order_relaxed); }

private:
	std::atomic<float> _amount { 0.0f };
	std::atomic<float> _min;
	std::atomic<float> _max;
	std::atomic<float> _last;
};

}  // namespace jx_lib
