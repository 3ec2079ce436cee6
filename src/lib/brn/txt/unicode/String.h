#pragma once

#include "brn/txt/unicode/Char.h"

#include <string>

namespace brn::txt::unicode
{

// A text as code points.
typedef std::basic_string<Char> String;

}  // namespace brn::txt::unicode
