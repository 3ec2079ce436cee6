#pragma once

namespace mppi
{

// A display probe fed with a modulator's output after each tick.
class ModProbeInterface
{
public:
	virtual ~ModProbeInterface() = default;

	// val and amount as they stood over the last nbr_spl samples.
	virtual void tick(int nbr_spl, float val, float amount) = 0;
};

}  // namespace mppi
