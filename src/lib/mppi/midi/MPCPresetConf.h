#pragma once

#include "mppi/midi/MPCPresetEntry.h"

namespace mppi
{

// A plug-in's ready-made MIDI parameter control presets: a static, read-only
// list that both the DSP part and the editor number and name alike.
class MPCPresetConf
{
public:
	struct ConfData
	{
		// Ended by an entry whose param is negative; null ends the list.
		const MPCPresetEntry* data;
		const char* name;
	};

	explicit MPCPresetConf(const ConfData* preset_list) : preset_list(preset_list) {}

	// Records before the terminator.
	int count_presets() const;

	// Holds at least one preset.
	const ConfData* preset_list;
};

}  // namespace mppi
