#pragma once

namespace mppi
{

// Told after every change of a parameter's MIDI control settings.
class MPCPresetMgrInterface
{
public:
	virtual ~MPCPresetMgrInterface() = default;

	virtual void notify_preset_modification() = 0;
};

}  // namespace mppi
