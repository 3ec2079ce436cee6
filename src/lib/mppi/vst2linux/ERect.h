#pragma once

// The editor's size, answered to EffOpcode_EDIT_GET_RECT.

#include <cstddef>
#include <cstdint>

namespace mppi
{
namespace vst2
{

struct ERect
{
	int16_t top;
	int16_t left;
	int16_t bottom;
	int16_t right;
};

static_assert(offsetof(ERect, left) == 2);
static_assert(offsetof(ERect, bottom) == 4);
static_assert(offsetof(ERect, right) == 6);
static_assert(sizeof(ERect) == 8);

}  // namespace vst2
}  // namespace mppi
