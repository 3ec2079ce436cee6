#pragma once

#include "jx_lib/OscilloProbeBase.h"

namespace jx_lib
{

// Probe of a unipolar value 0..1 (a parameter's normalized value): 1 is drawn
// at the top. A new probe reads (1, 1), a flat line at the bottom.
class OscilloProbeOnePole : public OscilloProbeBase
{
public:
	OscilloProbeOnePole() : OscilloProbeBase(1.0f) {}
	~OscilloProbeOnePole() override = default;

	// mppi::ModProbeInterface: val limited to 0..1; amount and length unused.
	void tick(int nbr_spl, float val, float amount) override;

private:
	void do_map_range(float& lo, float& hi) const override;
};

}  // namespace jx_lib
