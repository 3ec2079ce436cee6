#pragma once

namespace mppi
{

class ModProbeInterface;

// Something a display probe can be hooked to; the probe is not owned.
class ModProbeTargetInterface
{
public:
	virtual ~ModProbeTargetInterface() = default;

	virtual void set_probe(ModProbeInterface& probe) = 0;
	virtual void remove_probe() = 0;
};

}  // namespace mppi
