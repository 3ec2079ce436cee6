#pragma once

namespace mppi
{
class FreqUnit;
}

// The synthesizer DSP root's frequency display unit, found through the
// parameter registry by the units whose parameters print frequencies.
class FreqUnitSourceInterface
{
public:
	virtual ~FreqUnitSourceInterface() = default;
	virtual mppi::FreqUnit& use_freq_unit() = 0;
};
