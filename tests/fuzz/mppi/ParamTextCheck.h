#pragma once

#include "fuzz/FuzzTarget.h"

#include <string>

namespace mppi
{
class NormalizedParamInterface;
}

namespace plx_fuzz
{

// Text typed by the user or handed by the host, scanned by one parameter: a
// scan that succeeds gives a finite value within the parameter's range,
// which prints within its buffer as text that scans back within the range.
// (Printed times are lifted a hair on purpose, so text does not round-trip
// exactly.)
void check_param_text(mppi::NormalizedParamInterface const& param, std::string const& text, char const* what_0);
// A selection byte choosing the parameter, then the text.
Bytes make_param_text_seed(uint8_t sel, std::string const& text);
// What the parameter prints for some plain values across its range.
std::vector<std::string> print_samples(mppi::NormalizedParamInterface const& param);

}  // namespace plx_fuzz
