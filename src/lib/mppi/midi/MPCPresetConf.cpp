/*
 * Counts a preset list up to its null data entry.
 */
#include "mppi/midi/MPCPresetConf.h"

namespace mppi
{

int MPCPresetConf::count_presets() const
{
	int n = 0;
	while (preset_list[n].data != nullptr)
	{
		++n;
	}
	return n;
}

}  // namespace mppi
