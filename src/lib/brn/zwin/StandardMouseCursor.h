#pragma once

#include <cstdint>

namespace brn::zwin
{

enum StandardMouseCursor : int32_t
{
	StandardMouseCursor_ARROW = 0,
	StandardMouseCursor_IBEAM,
	StandardMouseCursor_POINTING_HAND,

	// A request for a cursor made from a bitmap.
	StandardMouseCursor_CUSTOM = 1000
};

}  // namespace brn::zwin
