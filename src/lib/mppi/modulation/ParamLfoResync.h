#pragma once

#include "mppi/modulation/ParamModSub.h"

namespace mppi
{

// Phase (0..1, shown in percent) to which a note trigger resets the LFO;
// 0.99 and above is Off.
class ParamLfoResync : public ParamModPct
{
public:
	static constexpr float OFF_THRESHOLD = 0.99f;

	ParamLfoResync() : ParamModPct(" LFO Resync") {}
	~ParamLfoResync() override = default;

private:
	void do_print_val(char* buf, long len, double val) const override;
	// Any text containing "off", in any case, is Off (1.0).
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
