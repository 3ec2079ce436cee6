#pragma once

namespace brn::txt::unicode
{

// A code point; signed so that callers can carry -1 and other out-of-range markers.
typedef long Char;

}  // namespace brn::txt::unicode
