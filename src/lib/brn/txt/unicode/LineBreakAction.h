#pragma once

#include <cstdint>

namespace brn::txt::unicode
{

// What lies between two code points of a line; 32-bit because the pair table stores it.
enum LineBreakAction : int32_t
{
	LineBreakAction_DIRECT = 0,
	LineBreakAction_INDIRECT,
	LineBreakAction_COMB_INDIRECT,
	LineBreakAction_COMB_PROHIBITED,
	LineBreakAction_PROHIBITED,
	LineBreakAction_EXPLICIT
};

}  // namespace brn::txt::unicode
