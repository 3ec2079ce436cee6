/*
 * Checks how ArgString cuts, pads and changes the case of text, with widths counted in bytes, so
 * m1 splits a two-byte UTF-8 character.
 */
#include "brn/txt/out/ArgString.h"

#include "CaptureDev.h"

#include <gtest/gtest.h>

using brn::txt::out::ArgString;
using plx_test::print_with;

// Right justification keeps the tail. Centring cuts both ends, and an odd byte comes off the end:
// m5c turns abcdef into abcde.
TEST(ArgString, cutting_justification_and_case)
{
	struct Case
	{
		char const* opts;
		char const* str;
		char const* expected;
	};
	Case const cases[] = {
		{ "", "abcdef", "abcdef" },
		{ "", "", "" },
		{ "m4", "abcdef", "abcd" },
		{ "m4k", "abcdef", "abcd" },
		{ "m4r", "abcdef", "cdef" },
		{ "m4c", "abcdef", "bcde" },
		{ "m5c", "abcdef", "abcde" },
		{ "m7c", "abc", "  abc  " },
		{ "m6c", "abc", " abc  " },
		{ "m6r", "abc", "   abc" },
		{ "m6rw.", "abc", "...abc" },
		{ "m6k", "abc", "abc   " },
		{ "m6", "abc", "abc" },
		{ "m0", "abc", "" },
		{ "m0r", "abc", "" },
		{ "D", "abc", "ABC" },
		{ "d", "AbC", "abc" },
		{ "X", "a-z", "A-Z" },
		{ "b", "A1", "a1" },
		{ "m4rD", "abcdef", "CDEF" },
		{ "m2", "\xc3\xa9t\xc3\xa9", "\xc3\xa9" },
		{ "m1", "\xc3\xa9", "\xc3" },
		{ "D", "\xc3\xa9", "\xc3\xa9" },
		{ "s3+e", "abc", "abc" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.expected, print_with<ArgString>(c.opts, c.str)) << '"' << c.opts << "\" " << c.str;
	}
}

TEST(ArgString, null_pointer_prints_nothing)
{
	// The typed variable makes print_with deduce a character pointer rather than nullptr_t.
	char const* const null_str = nullptr;
	EXPECT_EQ("   ", print_with<ArgString>("m3r", null_str));
}
