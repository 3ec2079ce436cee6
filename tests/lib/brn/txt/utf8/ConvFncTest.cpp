/*
 * Checks the conversion of a UTF-8 C string into a string of code points, which appends to its
 * destination and returns 0 or the codec's error code. Fixed texts cover good and broken input,
 * then random mutations compare the result with Codec8::check_string_valid().
 */
#include "brn/txt/utf8/conv_fnc.h"

#include "brn/txt/utf8/Codec8.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using brn::txt::unicode::String;
using brn::txt::unicode::conv_utf8_to_unicode;
using brn::txt::utf8::Codec8;

TEST(ConvUtf8ToUnicode, appends_the_code_points_of_the_text)
{
	const struct
	{
		char const* text;
		String chars;
	} cases[] = {
		{ "", {} },
		{ "Ab", { 'A', 'b' } },
		{ "\xC3\xA9t\xC3\xA9", { 0xE9, 't', 0xE9 } },
		{ "\xE2\x82\xAC", { 0x20AC } },
		{ "\xF0\x9F\x8E\xB9!", { 0x1F3B9, '!' } },
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.text);
		// Starting with a character in place proves that the conversion appends and does not
		// overwrite.
		String dst = { 'x' };
		EXPECT_EQ(0, conv_utf8_to_unicode(dst, c.text));
		EXPECT_EQ(String({ 'x' }) + c.chars, dst);
	}
	String dst;
	// A null text counts as an empty one.
	EXPECT_EQ(0, conv_utf8_to_unicode(dst, nullptr));
	EXPECT_TRUE(dst.empty());
}

TEST(ConvUtf8ToUnicode, stops_at_the_first_bad_sequence_keeping_what_came_before)
{
	plx_test::LogCapture log;
	const struct
	{
		char const* text;
		int ret;
		String chars;
	} cases[] = {
		{ "a\x80z", Codec8::Err_INVALID_LEAD_BYTE, { 'a' } },
		{ "ab\xC1\x81", Codec8::Err_INVALID_LEAD_BYTE, { 'a', 'b' } },
		{ "\xF5\x80\x80\x80", Codec8::Err_INVALID_LEAD_BYTE, {} },
		{ "\xFF", Codec8::Err_INVALID_LEAD_BYTE, {} },
		{ "a\xC3(", Codec8::Err_INVALID_FOLLOW_BYTE, { 'a' } },
		{ "\xC3\xA9\xE2\x82", Codec8::Err_INVALID_FOLLOW_BYTE, { 0xE9 } },  // cut short by the NUL
	};
	for (auto const& c : cases)
	{
		SCOPED_TRACE(c.text);
		String dst;
		EXPECT_EQ(c.ret, conv_utf8_to_unicode(dst, c.text));
		EXPECT_EQ(c.chars, dst);
	}
}

// Seeded mutations of valid texts: the result agrees with the codec's own
// check, and no more code points come than bytes.
TEST(ConvUtf8ToUnicode, mutated_texts)
{
	plx_test::LogCapture log;
	const std::string seeds[] = { "plain text", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "\xF0\x9F\x8E\xB9 keys" };
	std::mt19937 gen(16108);
	// Zero is left out because c_str() would end at an embedded NUL, and the size comparisons
	// below would no longer hold.
	std::uniform_int_distribution<int> byte_dist(1, 255);
	for (int iter = 0; iter < 20000; ++iter)
	{
		std::string text = seeds [iter % 3];
		std::uniform_int_distribution<size_t> pos_dist(0, text.size() - 1);
		// Changes one to four positions, which may coincide.
		for (int k = iter % 4; k >= 0; --k)
		{
			text [pos_dist(gen)] = static_cast<char>(byte_dist(gen));
		}
		if (iter % 5 == 0)
		{
			// The new size is below the original, possibly 0, so a sequence can be cut in the
			// middle.
			text.resize(pos_dist(gen));
		}
		SCOPED_TRACE(text);
		String dst;
		const int ret = conv_utf8_to_unicode(dst, text.c_str());
		ASSERT_EQ(Codec8::check_string_valid(text), ret);
		ASSERT_LE(dst.size(), text.size());
		if (ret == 0)
		{
			// In valid text each character has exactly one byte that is not a follow byte. For
			// "\xC3\xA9t", 3 bytes equal 2 characters plus 1 follow byte.
			ASSERT_EQ(text.size(), dst.size() + std::count_if(text.begin(), text.end(),
				[] (char b) { return (static_cast<unsigned char>(b) & 0xC0) == 0x80; }));
		}
		log.clear();
	}
}
