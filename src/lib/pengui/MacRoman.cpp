/*
 * Converts text between Mac OS Roman bytes and UTF-8, with one table serving both directions.
 * Going to Roman there are two policies: from_utf8 refuses the whole text at the first character
 * it cannot convert, while from_system puts a question mark and goes on.
 */
#include "pengui/MacRoman.h"

#include "brn/txt/utf8/Codec8.h"

#include <array>

namespace pengui
{

namespace
{

// Code points of the bytes 0x80 to 0xFF; below 0x80 the set is ASCII.
constexpr std::array<char16_t, 128> HIGH_HALF = {
	0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
	0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
	0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
	0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
	0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
	0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
	0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
	0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
	0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
	0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
	0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
	0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
	0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
	0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
	0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
	0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7
};

// Searches the table in order and adds 0x80 to the position: U+00C5 at position 1 gives 0x81. Code
// points not in the set, negative ones included, give -1.
int find_roman_byte(long c)
{
	if (c >= 0 && c < 0x80)
	{
		return int(c);
	}
	for (size_t pos = 0; pos < HIGH_HALF.size(); ++pos)
	{
		if (HIGH_HALF[pos] == c)
		{
			return int(pos + 0x80);
		}
	}
	return -1;
}

// Length of the well-formed sequence at p (of n bytes left), 0 for none;
// nothing is logged for a broken one.
int sequence_len(char const* p, size_t n)
{
	int len = 0;
	if (!brn::txt::utf8::Codec8::is_valid_utf8_lead_byte(p[0])
	    || brn::txt::utf8::Codec8::get_char_seq_len_utf(len, p[0]) != 0 || len <= 0 || size_t(len) > n)
	{
		return 0;
	}
	// The length was checked against n above, so these reads stay within the text.
	for (int k = 1; k < len; ++k)
	{
		if (!brn::txt::utf8::Codec8::is_valid_utf8_follow_byte(p[k]))
		{
			return 0;
		}
	}
	return len;
}

}  // namespace

long MacRoman::to_code_point(unsigned char byte)
{
	return (byte < 0x80) ? long(byte) : long(HIGH_HALF[byte - 0x80]);
}

std::string MacRoman::from_system(std::string const& utf8)
{
	std::string roman;
	// Each character or broken byte yields one byte, so the result never outgrows the input.
	roman.reserve(utf8.size());
	size_t pos = 0;
	while (pos < utf8.size())
	{
		int const len = sequence_len(utf8.c_str() + pos, utf8.size() - pos);
		brn::txt::unicode::Char c = 0;
		if (len > 0 && brn::txt::utf8::Codec8::decode_char(c, utf8.c_str() + pos) == 0)
		{
			int const byte = find_roman_byte(c);
			// A well-formed character without a Roman form costs one question mark, whatever its
			// length in bytes.
			roman += (byte >= 0) ? char(byte) : '?';
			pos += size_t(len);
		}
		else
		{
			roman += '?';
			// Stepping a single byte lets decoding resume at the next lead byte: a three-byte
			// character cut to two gives two question marks.
			++pos;
		}
	}
	return roman;
}

// Reads up to the terminating zero; a null pointer gives an empty string.
std::string MacRoman::to_utf8(char const* roman_0)
{
	std::string utf8;
	if (roman_0 == nullptr)
	{
		return utf8;
	}
	// One byte more than the longest sequence, for the zero that the append below relies on.
	char seq[brn::txt::utf8::Codec8::MAX_SEQ_LEN + 1];
	for (auto const* p = reinterpret_cast<unsigned char const*>(roman_0); *p != 0; ++p)
	{
		const long c = to_code_point(*p);
		brn::txt::utf8::Codec8::encode_char(seq, c);
		utf8 += seq;
	}
	return utf8;
}

bool MacRoman::from_utf8(std::string& roman, std::string const& utf8, size_t max_len)
{
	// Built apart, so that a failure midway leaves the caller's string as it was.
	std::string result;
	size_t pos = 0;
	while (pos < utf8.size())
	{
		brn::txt::unicode::Char c = 0;
		int len = 0;
		if (brn::txt::utf8::Codec8::decode_char(c, utf8.c_str() + pos, len) != 0 || len <= 0)
		{
			return false;
		}
		const int byte = find_roman_byte(c);
		// The size is tested before the byte is added: with max_len 3, three characters pass and a
		// fourth fails.
		if (byte < 0 || result.size() >= max_len)
		{
			return false;
		}
		result += char(byte);
		pos += size_t(len);
	}
	roman = result;
	return true;
}

}  // namespace pengui
