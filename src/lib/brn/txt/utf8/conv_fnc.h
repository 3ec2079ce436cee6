#pragma once

#include "brn/txt/unicode/String.h"

namespace brn::txt::unicode
{

// Appends the code points of the NUL-terminated UTF-8 text to dst, which is not
// cleared. At the first invalid sequence it stops with the error of
// utf8::Codec8::decode_char, keeping what was appended before it; 0 once the
// whole text is decoded.
int conv_utf8_to_unicode(String& dst, char const* src_ptr);

}  // namespace brn::txt::unicode
