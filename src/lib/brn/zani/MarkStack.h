#pragma once

#include "brn/zwin/MarkStack.h"

namespace brn::zani
{

// The drawing context keeps its marks exactly as frames do.
using MarkStack = zwin::MarkStack;

}  // namespace brn::zani
