/*
 * Exercises a UTF-8 codec from both sides, with code points and their expected bytes for encoding,
 * and good and broken byte sequences for decoding. One table drives the length, encode, decode and
 * check calls together, so that they must agree on each sequence. Later tests pin down what each
 * kind of failure leaves in the output arguments and whether it logs. The last two loop over all
 * byte values and all code points. A LogCapture has to be alive before the call whose log lines
 * are examined.
 */
#include "brn/txt/utf8/Codec8.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using brn::txt::unicode::Char;
using brn::txt::utf8::Codec8;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{

// Pairs a code point with its encoding. The bytes are held in a std::string, not a C string, so
// that the U+0000 row has a size of 1 instead of 0.
struct EncodeCase
{
	long c;
	std::string utf8;
};

// The rows sit on both sides of each change of length: 0x7F/0x80, 0x7FF/0x800 and 0xFFFF/0x10000,
// with 0x10FFFF as the last valid value. For 0x20AC the bits split into 0010, 000010 and 101100,
// which gives E2, 82 and AC.
const EncodeCase encode_cases [] =
{
	{ 0x00, std::string(1, '\0') },
	{ 0x41, "A" },
	{ 0x7F, "\x7F" },
	{ 0x80, "\xC2\x80" },
	{ 0xE9, "\xC3\xA9" },
	{ 0x7FF, "\xDF\xBF" },
	{ 0x800, "\xE0\xA0\x80" },
	{ 0x20AC, "\xE2\x82\xAC" },
	{ 0xD800, "\xED\xA0\x80" },  // surrogates encode, but do not decode
	{ 0xFFFF, "\xEF\xBF\xBF" },
	{ 0x10000, "\xF0\x90\x80\x80" },
	{ 0x1F600, "\xF0\x9F\x98\x80" },
	{ 0x10FFFF, "\xF4\x8F\xBF\xBF" },
};

}  // namespace

TEST(Codec8, encodes_and_decodes_every_sequence_length)
{
	for (auto const& tc : encode_cases)
	{
		const int n = int (tc.utf8.size());

		int len = -1;
		EXPECT_EQ(0, Codec8::get_char_seq_len_ucs(len, tc.c));
		EXPECT_EQ(n, len);

		// The filler shows whether anything is written behind the sequence. Eight bytes leave raw
		// [n] inside the array even for n = 4.
		char raw [8] = { 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x' };
		len = -1;
		EXPECT_EQ(0, Codec8::encode_char(raw, tc.c, len));
		EXPECT_EQ(n, len);
		EXPECT_EQ(tc.utf8, std::string(raw, n));
		EXPECT_EQ('x', raw [n]) << "no terminator";

		// The array overload without a length argument appends a NUL, hence the extra byte beyond
		// MAX_SEQ_LEN.
		char term [Codec8::MAX_SEQ_LEN + 1];
		EXPECT_EQ(0, Codec8::encode_char(term, tc.c));
		EXPECT_EQ('\0', term [n]);
		EXPECT_EQ(tc.utf8, std::string(term, n));

		std::string s = "old";
		EXPECT_EQ(0, Codec8::encode_char(s, tc.c));
		// Comparing with c_str() is deliberate: for U+0000 it makes the expected string empty,
		// while the other rows compare their full bytes.
		EXPECT_EQ(tc.utf8.c_str(), s);

		int lead_len = -1;
		EXPECT_EQ(0, Codec8::get_char_seq_len_utf(lead_len, tc.utf8 [0]));
		EXPECT_EQ(n, lead_len);

		Char c = -1;
		len = -1;
		const bool surrogate = (tc.c >= 0xD800 && tc.c <= 0xDFFF);
		plx_test::LogCapture log;
		// A surrogate has a valid lead byte, so it fails on the byte after it. The length is still
		// reported: ED A0 80 gives 3 along with the error, which is why the check on len below
		// applies to every row.
		const int expected = surrogate ? Codec8::Err_INVALID_FOLLOW_BYTE : 0;
		EXPECT_EQ(expected, Codec8::decode_char(c, tc.utf8.c_str(), len));
		if (! surrogate)
		{
			EXPECT_EQ(tc.c, c);
		}
		EXPECT_EQ(n, len);
		EXPECT_EQ(expected, Codec8::check_char_valid(tc.utf8.c_str()));
	}
}

TEST(Codec8, code_points_out_of_range_are_refused_and_logged)
{
	plx_test::LogCapture log;
	// The first value above the range and the first one below it.
	for (long c : { 0x110000L, -1L })
	{
		int len = 9;
		EXPECT_EQ(Codec8::Err_INVALID_CHAR, Codec8::get_char_seq_len_ucs(len, c));
		// A refused character sets the length to 0 instead of leaving the old 9.
		EXPECT_EQ(0, len);

		char raw [4] = { 'a', 'b', 'c', 'd' };
		EXPECT_EQ(-3497, Codec8::encode_char(raw, c, len));
		// The overload with a length leaves the buffer untouched on failure, whereas the
		// terminated one below stores a NUL first, so its buffer reads as an empty string.
		EXPECT_EQ(std::string("abcd"), std::string(raw, 4));

		char term [5] = { 'a', 'b', 'c', 'd', 'e' };
		EXPECT_EQ(-3497, Codec8::encode_char(term, c));
		EXPECT_EQ('\0', term [0]);

		std::string s = "keep";
		EXPECT_EQ(-3497, Codec8::encode_char(s, c));
		EXPECT_EQ("keep", s);
	}
	ASSERT_EQ(8u, log.lines().size());
	EXPECT_EQ("get_char_seq_len_ucs(): character out of range (0x110000)", log.lines() [0].msg);
	EXPECT_EQ(
		"get_char_seq_len_ucs(): character out of range (negative 0x-1)", log.lines() [4].msg
	);
	for (auto const& l : log.lines())
	{
		EXPECT_EQ(2, l.level);  // ERROR
		EXPECT_THAT(l.function, HasSubstr("get_char_seq_len_ucs"));
		EXPECT_THAT(l.src, HasSubstr("Codec8.cpp, "));
	}
}

TEST(Codec8, invalid_lead_bytes_give_their_code_without_a_log_line)
{
	plx_test::LogCapture log;
	// C0 and C1 could only start overlong two-byte forms, F5 and above would pass U+10FFFF, and 80
	// to BF are follow bytes that cannot start a character.
	for (char const* s : { "\xC0\x80", "\xC1\xBF", "\xF5\x80\x80\x80", "\xFF", "\x80", "\xBF" })
	{
		Char c = 77;
		int len = 9;
		EXPECT_EQ(Codec8::Err_INVALID_LEAD_BYTE, Codec8::decode_char(c, s, len));
		// Unlike a bad follow byte, a bad lead byte clears the character to 0, and the length
		// becomes 1.
		EXPECT_EQ(0, c);
		EXPECT_EQ(1, len);
		EXPECT_EQ(-3496, Codec8::check_char_valid(s));

		int lead_len = 9;
		EXPECT_EQ(-3496, Codec8::get_char_seq_len_utf(lead_len, s [0]));
		EXPECT_EQ(1, lead_len);
	}
	EXPECT_TRUE(log.lines().empty());
}

TEST(Codec8, invalid_follow_bytes_give_their_code_and_a_log_line)
{
	struct Case
	{
		char const* seq;
		// Value built from the bytes accepted before the bad one, which decode_char() leaves in
		// its output. For F0 9F 98 41 the lead gives 0, then 0x1F and 0x18 are shifted in: 0x1F *
		// 64 + 0x18 = 0x7D8.
		Char gathered;
		char const* msg;
	};
	const Case cases [] =
	{
		{ "\xE2\x28\xA1", 0x02,
		  "decode_char(): Byte index 1 of the 3-byte UTF-8 sequence is invalid (0x28)." },
		{ "\xC3\xC3", 0x03,
		  "decode_char(): Byte index 1 of the 2-byte UTF-8 sequence is invalid (0xC3)." },
		{ "\xF0\x9F\x98\x41", 0x7D8,
		  "decode_char(): Byte index 3 of the 4-byte UTF-8 sequence is invalid (0x41)." },
		{ "\xE2\x82", 0x82,  // the terminator is not a follow byte
		  "decode_char(): Byte index 2 of the 3-byte UTF-8 sequence is invalid (0x0)." },
		{ "\xF4\x8F\xFF\x80", 0x10F,
		  "decode_char(): Byte index 2 of the 4-byte UTF-8 sequence is invalid (0xFF)." },
	};
	for (auto const& tc : cases)
	{
		plx_test::LogCapture log;
		Char c = -5;
		int len = 0;
		EXPECT_EQ(Codec8::Err_INVALID_FOLLOW_BYTE, Codec8::decode_char(c, tc.seq, len));
		EXPECT_EQ(tc.gathered, c);
		ASSERT_EQ(1u, log.lines().size());
		EXPECT_EQ(tc.msg, log.lines() [0].msg);
		EXPECT_EQ(2, log.lines() [0].level);
		EXPECT_THAT(log.lines() [0].function, HasSubstr("decode_char"));
	}
}

// Only the well-formed sequences of the standard decode: overlong forms (an
// overlong "/" could slip past a name check), surrogates and values past
// U+10FFFF are refused at their second byte.
TEST(Codec8, ill_formed_sequences_are_refused)
{
	struct Case
	{
		char const* seq;
		Char c;                                // -1: refused
	};
	// The rows bracket the limits of the second byte: after E0, 9F is refused and A0 accepted;
	// after ED, 9F is accepted and A0 refused; after F0, 8F is refused and 90 accepted; after F4,
	// 8F is accepted and 90 refused.
	const Case cases [] =
	{
		{ "\xED\xA0\x80", -1 },                // surrogate U+D800
		{ "\xED\xBF\xBF", -1 },                // surrogate U+DFFF
		{ "\xE0\x80\x80", -1 },                // overlong three-byte forms
		{ "\xE0\x80\xAF", -1 },
		{ "\xE0\x9F\xBF", -1 },
		{ "\xF0\x80\x80\xAF", -1 },            // overlong four-byte forms
		{ "\xF0\x8F\xBF\xBF", -1 },
		{ "\xF4\x90\x80\x80", -1 },            // past U+10FFFF
		{ "\xF4\xBF\xBF\xBF", -1 },
		{ "\xE0\xA0\x80", 0x800 },             // the edges that stay
		{ "\xED\x9F\xBF", 0xD7FF },
		{ "\xEE\x80\x80", 0xE000 },
		{ "\xF0\x90\x80\x80", 0x10000 },
		{ "\xF4\x8F\xBF\xBF", 0x10FFFF },
	};
	for (auto const& tc : cases)
	{
		plx_test::LogCapture log;
		Char c = -5;
		int len = 0;
		const int ret = Codec8::decode_char(c, tc.seq, len);
		if (tc.c < 0)
		{
			EXPECT_EQ(Codec8::Err_INVALID_FOLLOW_BYTE, ret) << tc.seq;
			// Must be counted before check_string_valid() runs, since that call logs its own line
			// for the same sequence.
			ASSERT_EQ(1u, log.lines().size());
			EXPECT_THAT(log.lines() [0].msg, StartsWith("decode_char(): Byte index 1 "));
			EXPECT_EQ(Codec8::Err_INVALID_FOLLOW_BYTE, Codec8::check_string_valid(tc.seq));
		}
		else
		{
			EXPECT_EQ(0, ret);
			EXPECT_EQ(tc.c, c);
			EXPECT_EQ(int (std::string(tc.seq).size()), len);
		}
	}
}

TEST(Codec8, string_checks_stop_at_the_first_broken_character)
{
	plx_test::LogCapture log;
	EXPECT_EQ(0, Codec8::check_string_valid(""));
	EXPECT_EQ(0, Codec8::check_string_valid(std::string()));
	EXPECT_EQ(0, Codec8::check_string_valid("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
	EXPECT_EQ(-3496, Codec8::check_string_valid("ab\xC0\x80z"));
	// The literal is split because a hex escape takes all the hex digits that follow: "\xA9b"
	// would be read as one escape.
	EXPECT_EQ(-3493, Codec8::check_string_valid(std::string("\xC3\xA9" "b" "\xE2\x28\xA1")));
	EXPECT_EQ(-3493, Codec8::check_string_valid("ab\xE2\x82"));  // cut at the end
	// Only the third character is reported.
	EXPECT_THAT(log.messages(), ElementsAre(
		StartsWith("decode_char(): Byte index 1 of the 3-byte"),
		StartsWith("decode_char(): Byte index 2 of the 3-byte")
	));
}

TEST(Codec8, byte_classes)
{
	// The counter is an int so that it can reach 256 and end the loop. Where char is signed, the
	// cast turns values from 0x80 up negative, and the classes must still come out as for unsigned
	// bytes.
	for (int b = 0; b < 256; ++b)
	{
		const char byte = static_cast<char>(b);
		// Tells whether a byte can occur anywhere in UTF-8, so follow bytes count here although
		// they are not lead bytes.
		EXPECT_EQ(b != 0xC0 && b != 0xC1 && b < 0xF5, Codec8::is_valid_utf8_byte(byte)) << b;
		EXPECT_EQ(b < 0x80 || (b >= 0xC2 && b <= 0xF4), Codec8::is_valid_utf8_lead_byte(byte)) << b;
		EXPECT_EQ(b >= 0x80 && b <= 0xBF, Codec8::is_valid_utf8_follow_byte(byte)) << b;
		EXPECT_EQ(b < 0x80, Codec8::is_char_single_byte(byte)) << b;
	}
}

TEST(Codec8, every_code_point_survives_a_round_trip)
{
	for (long c = 0; c <= 0x10FFFF; ++c)
	{
		char buf [Codec8::MAX_SEQ_LEN + 1];
		int len_enc = 0;
		ASSERT_EQ(0, Codec8::encode_char(buf, c, len_enc));
		// This encode overload writes no terminator, and decode_char() takes a C string.
		buf [len_enc] = '\0';
		Char back = -1;
		int len_dec = 0;
		if (c == 0)
		{
			continue;  // a NUL is the terminator when decoding
		}
		if (c >= 0xD800 && c <= 0xDFFF)
		{
			// Surrogates encode, but are no characters of a UTF-8 text.
			ASSERT_EQ(Codec8::Err_INVALID_FOLLOW_BYTE, Codec8::decode_char(back, buf, len_dec)) << c;
			continue;
		}
		ASSERT_EQ(0, Codec8::decode_char(back, buf, len_dec)) << c;
		ASSERT_EQ(c, back);
		ASSERT_EQ(len_enc, len_dec);
	}
}
