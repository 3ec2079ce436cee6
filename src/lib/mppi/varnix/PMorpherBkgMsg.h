/*
 * Carries morph starts and ends to the morpher's background part.
 */
#pragma once

#include <cstdint>

namespace mppi
{

enum PMorpherBkgMsg : int32_t
{
	PMorpherBkgMsg_START = 0,
	PMorpherBkgMsg_END = 1
};

}  // namespace mppi
