/*
 * Converts single code points to UTF-8 and back, and validates NUL-terminated text with the same
 * decoder. Encoding derives the sequence length from the code point's range, then spreads its bits
 * over that many bytes. Decoding takes the length from the lead byte, then checks each follow byte
 * before adding its six bits. The return value is 0 or a negative Err_ code; results come back
 * through the arguments.
 */
#include "brn/txt/utf8/Codec8.h"

#include "brn/zlog/LogMsg.h"

namespace brn::txt::utf8
{

// C0 and C1 could only start overlong two-byte forms, and F5 upwards would announce values above
// U+10FFFF, so none of these occurs at any position of UTF-8 text.
bool Codec8::is_valid_utf8_byte(char byte)
{
	const unsigned char b = static_cast<unsigned char>(byte);
	return b != 0xC0 && b != 0xC1 && b < 0xF5;
}

bool Codec8::is_valid_utf8_lead_byte(char byte)
{
	const unsigned char b = static_cast<unsigned char>(byte);
	return b < 0x80 || (b >= 0xC2 && b <= 0xF4);
}

bool Codec8::is_valid_utf8_follow_byte(char byte)
{
	return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool Codec8::is_char_single_byte(char byte)
{
	return (static_cast<unsigned char>(byte) & 0x80) == 0;
}

int Codec8::get_char_seq_len_ucs(int& len, unicode::Char c)
{
	// Stays 0 on error: the terminating encode_char relies on it to put its NUL at index 0.
	len = 0;
	if (c < 0)
	{
		BRN_ZLOG(
			zlog::Debugger::Level_ERROR,
			"get_char_seq_len_ucs(): character out of range (negative 0x%1X%)", c
		);
		return Err_INVALID_CHAR;
	}
	if (c > 0x10FFFF)
	{
		BRN_ZLOG(
			zlog::Debugger::Level_ERROR,
			"get_char_seq_len_ucs(): character out of range (0x%1X%)", c
		);
		return Err_INVALID_CHAR;
	}

	// The limits are payload sizes of 7, 11 and 16 bits: 0x7FF still takes two bytes, 0x800 takes
	// three.
	if (c < 0x80)
	{
		len = 1;
	}
	else if (c < 0x800)
	{
		len = 2;
	}
	else if (c < 0x10000)
	{
		len = 3;
	}
	else
	{
		len = 4;
	}

	return 0;
}

int Codec8::get_char_seq_len_utf(int& len, char lead)
{
	const unsigned char b = static_cast<unsigned char>(lead);
	len = 1;
	if (b < 0x80)
	{
		return 0;
	}
	if (b < 0xC2 || b > 0xF4)
	{
		return Err_INVALID_LEAD_BYTE;
	}

	if (b < 0xE0)
	{
		len = 2;
	}
	else if (b < 0xF0)
	{
		len = 3;
	}
	else
	{
		len = 4;
	}

	return 0;
}

int Codec8::encode_char(char* dst_ptr, long c, int& len)
{
	const int ret_val = get_char_seq_len_ucs(len, c);
	if (ret_val != 0)
	{
		return ret_val;
	}

	switch (len)
	{
	case 1:
		dst_ptr [0] = static_cast<char>(c);
		break;
	case 2:
		dst_ptr [0] = static_cast<char>(0xC0 | ((c >> 6) & 0x1F));
		dst_ptr [1] = static_cast<char>(0x80 | ( c       & 0x3F));
		break;
	case 3:
		// U+20AC gives E2 82 AC: the top 4 bits go after the 1110 prefix, then two groups of 6
		// bits after 10.
		dst_ptr [0] = static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
		dst_ptr [1] = static_cast<char>(0x80 | ((c >>  6) & 0x3F));
		dst_ptr [2] = static_cast<char>(0x80 | ( c        & 0x3F));
		break;
	default:
		dst_ptr [0] = static_cast<char>(0xF0 | ((c >> 18) & 0x07));
		dst_ptr [1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
		dst_ptr [2] = static_cast<char>(0x80 | ((c >>  6) & 0x3F));
		dst_ptr [3] = static_cast<char>(0x80 | ( c        & 0x3F));
		break;
	}

	return 0;
}

int Codec8::encode_char(char* dst_ptr, long c)
{
	int len = 0;
	const int ret_val = encode_char(dst_ptr, c, len);
	dst_ptr [len] = '\0';

	return ret_val;
}

int Codec8::encode_char(std::string& dst, long c)
{
	char buf [MAX_SEQ_LEN + 1];
	const int ret_val = encode_char(buf, c);
	if (ret_val == 0)
	{
		// Copies up to the first NUL, so code point 0 yields an empty string.
		dst = buf;
	}

	return ret_val;
}

// The well-formed byte sequences: after E0, ED, F0 and F4 the second byte has
// a narrower range, which refuses overlong forms, surrogates and code points
// above U+10FFFF.
bool Codec8::is_second_byte_allowed(char lead, char byte)
{
	const unsigned char b = static_cast<unsigned char>(byte);
	switch (static_cast<unsigned char>(lead))
	{
	// E0 9F BF would spell U+07FF, which fits in two bytes, hence A0 as the lowest value.
	case 0xE0: return b >= 0xA0 && b <= 0xBF;
	// ED A0 would begin U+D800, the first surrogate.
	case 0xED: return b >= 0x80 && b <= 0x9F;
	case 0xF0: return b >= 0x90 && b <= 0xBF;
	case 0xF4: return b >= 0x80 && b <= 0x8F;
	default:   return b >= 0x80 && b <= 0xBF;
	}
}

int Codec8::decode_char(unicode::Char& c, char const* src_ptr, int& len)
{
	c = 0;
	const int ret_val = get_char_seq_len_utf(len, src_ptr [0]);
	if (ret_val != 0)
	{
		return ret_val;
	}
	if (len == 1)
	{
		c = static_cast<unsigned char>(src_ptr [0]);
		return 0;
	}

	// Indexed by sequence length; strips the length prefix from the lead byte. For C3 A9 it leaves
	// 3, and the loop then makes 3 * 64 + 0x29 = 0xE9.
	static const unsigned char lead_mask [MAX_SEQ_LEN + 1] = { 0, 0, 0x1F, 0x0F, 0x07 };
	c = static_cast<unsigned char>(src_ptr [0]) & lead_mask [len];
	// Stops at the first bad byte, so a NUL ends the scan inside a sequence.
	for (int index = 1; index < len; ++index)
	{
		const char byte = src_ptr [index];
		if (! is_valid_utf8_follow_byte(byte)
		||  (index == 1 && ! is_second_byte_allowed(src_ptr [0], byte)))
		{
			BRN_ZLOG(
				zlog::Debugger::Level_ERROR,
				"decode_char(): Byte index %1% of the %2%-byte UTF-8 sequence is invalid (0x%3X%).",
				index, len, int (static_cast<unsigned char>(byte))
			);
			return Err_INVALID_FOLLOW_BYTE;
		}
		c = (c << 6) + (static_cast<unsigned char>(byte) & 0x3F);
	}

	return 0;
}

int Codec8::decode_char(unicode::Char& c, char const* src_ptr)
{
	int len = 0;
	return decode_char(c, src_ptr, len);
}

int Codec8::check_char_valid(char const* src_ptr)
{
	unicode::Char c = 0;
	return decode_char(c, src_ptr);
}

int Codec8::check_string_valid(char const* src_ptr)
{
	while (*src_ptr != '\0')
	{
		unicode::Char c = 0;
		int len = 0;
		const int ret_val = decode_char(c, src_ptr, len);
		if (ret_val != 0)
		{
			return ret_val;
		}
		// A successful decode sets len to at least 1, so the loop always moves on.
		src_ptr += len;
	}

	return 0;
}

int Codec8::check_string_valid(std::string const& src)
{
	return check_string_valid(src.c_str());
}

}  // namespace brn::txt::utf8
