#pragma once

#include "jx_lib/OscilloProbeBase.h"

namespace jx_lib
{

// Probe of a modulator (-1..1) with its signed amount: the trace is drawn
// around mid height, its height following the amount's magnitude while a
// small amount stays visible (flat for 0, full for 1). A new probe reads
// (0.5, 0.5).
class OscilloProbeBiPole : public OscilloProbeBase
{
public:
	OscilloProbeBiPole() : OscilloProbeBase(0.5f) {}
	~OscilloProbeBiPole() override = default;

	// mppi::ModProbeInterface: val before the amount; length unused.
	void tick(int nbr_spl, float val, float amount) override;

private:
	void do_map_range(float& lo, float& hi) const override;
};

}  // namespace jx_lib
