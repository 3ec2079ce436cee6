#pragma once

#include "ApicImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace apic_writer
{

// The little-endian resource: header, pixel data, then the palette.
std::vector<std::uint8_t> encode(ApicImage const& img);

// Replaces path only once the whole resource is written. Throws
// std::runtime_error on failure.
void write_file(std::string const& path, ApicImage const& img);

}  // namespace apic_writer
