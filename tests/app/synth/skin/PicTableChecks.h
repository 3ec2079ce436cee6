#pragma once

#include "mppi/editor/GraphRscMixinPicRef.h"

#include <map>
#include <string>

namespace synth_skin_test
{

// Number of rows per name prefix ("kn", "bkg").
std::map<std::string, int> count_prefixes(mppi::GraphRscMixinPicRef const* arr, int n);

// The first name that appears twice, or that belongs to a family whose rows
// do not stand together; empty when there is none.
std::string find_scattered_name(mppi::GraphRscMixinPicRef const* arr, int n);

// Whether a row is named family or family followed by "_" and a suffix.
bool has_family(mppi::GraphRscMixinPicRef const* arr, int n, std::string const& family);

}  // namespace synth_skin_test
