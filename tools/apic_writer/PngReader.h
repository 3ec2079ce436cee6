#pragma once

#include "ApicImage.h"

#include <string>

namespace apic_writer
{

// Any PNG, converted to 8-bit RGBA. Throws std::runtime_error.
RgbaImage read_png(std::string const& path);

}  // namespace apic_writer
