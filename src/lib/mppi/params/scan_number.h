#pragma once

namespace mppi
{

// Reads one leading number as sscanf "%lf" does. Infinities and NaN count as
// no number: a typed "nan" must not reach a parameter.
bool scan_number(const char* txt, double& val);

}  // namespace mppi
