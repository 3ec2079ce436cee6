#pragma once

#include <cstdint>

namespace mppi
{

// One connection of a MIDI parameter control preset. A negative param ends a
// configured list.
struct MPCPresetEntry
{
	int32_t param;   // plug-in parameter number
	int32_t src;     // -1 not connected, 0-20 a MIDI source
	int32_t curve;   // 0-25
	double sens;     // -4 to 4; 1.0 shows as 100 %
};

}  // namespace mppi
