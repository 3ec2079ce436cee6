/*
 * Instantiates the crossfading pair for FilterModule, matching the header's extern declaration.
 */
#include "jx_lib/DualFilterModule.hpp"
#include "jx_lib/FilterModule.h"

namespace jx_lib
{

template class DualFilterModule<FilterModule>;

}  // namespace jx_lib
