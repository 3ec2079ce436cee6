/*
 * Names the blend modes that BlendModable can apply to the target.
 */
#pragma once

#include <cstdint>

namespace brn::zani
{

enum BlendMode : int32_t
{
	BlendMode_NORMAL = 0,
	BlendMode_MULTIPLY,
	BlendMode_SCREEN,

	// Count of the modes above, not a mode; new ones go before it.
	BlendMode_NBR_ELT
};

}  // namespace brn::zani
