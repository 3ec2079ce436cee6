#pragma once

#include <cstdint>

namespace mppi
{

// One row of an editor's picture table.
struct GraphRscMixinPicRef
{
	char const* name;
	std::int32_t hot_x;
	std::int32_t hot_y;
};

}  // namespace mppi
