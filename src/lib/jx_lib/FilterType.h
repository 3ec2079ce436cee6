#pragma once

namespace jx_lib
{

// One of the filter module's types, 0 to FilterType_NBR_ELT - 1; the band's
// type parameter stores it as type / 29.
using FilterType = int;

constexpr int FilterType_NBR_ELT = 30;

}  // namespace jx_lib
