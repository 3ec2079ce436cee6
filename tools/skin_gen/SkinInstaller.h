#pragma once

#include "SkinSet.h"

#include <string>
#include <vector>

namespace skin_gen
{

// Puts the set into <resources>/apic2 as "<name>.apic" files with the table
// of their heads (sys::ResourceHeadTable), all or nothing: the set is written into a temporary folder beside it, checked
// against the names it must hold, and only then exchanged with the folder
// in place, so that a failure leaves the previous set untouched. Throws
// std::runtime_error naming what failed.
void install_skin_set(std::string const& resources_dir, std::vector<SkinResource> const& set);

}  // namespace skin_gen
