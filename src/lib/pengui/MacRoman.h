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

	MacRoman() = delete;
};

}  // namespace pengui
