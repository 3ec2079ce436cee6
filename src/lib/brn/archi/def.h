#pragma once

#include <cstdint>

namespace brn::archi
{

// Unsigned 8-bit byte of raw data (persisted forms, resources).
using UByte = std::uint8_t;

}  // namespace brn::archi
