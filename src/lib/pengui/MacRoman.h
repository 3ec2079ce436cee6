#pragma once

#include <string>

namespace pengui
{

// The Mac OS Roman character set of stored labels and entered texts.
class MacRoman
{
public:
	static std::string to_utf8(char const* roman_0);
	// false when a character has no Mac OS Roman form, the UTF-8 is broken,
	// or the result would pass max_len bytes; roman is then unchanged.
	static bool from_utf8(std::string& roman, std::string const& utf8, size_t max_len);
	// A text of the system (a path, a file or folder name) in UTF-8 as the
	// editor's texts hold it, to be drawn or cut byte by byte: a character
	// without a Mac OS Roman form, and each byte of a broken sequence (a
	// name cut in the middle of a character), becomes '?'.
	static std::string from_system(std::string const& utf8);
	// The character of a byte, the bitmap fonts' glyph of that byte.
	static long to_code_point(unsigned char byte);

	MacRoman() = delete;
};

}  // namespace pengui
