#pragma once

#include "brn/txt/unicode/Char.h"

#include <string>

namespace brn::txt::utf8
{

// Converts between code points and UTF-8, one character at a time, and checks
// strings. Stateless. Decoding checks only the lead and follow bytes: overlong
// forms, surrogates and the values up to 0x13FFFF that lead byte 0xF4 can
// announce pass, and nothing is read past a NUL.
class Codec8
{
public:
	static constexpr int Err_INVALID_FOLLOW_BYTE = -3493;
	static constexpr int Err_INVALID_LEAD_BYTE = -3496;
	static constexpr int Err_INVALID_CHAR = -3497;

	static constexpr int MAX_SEQ_LEN = 4;

	static bool is_valid_utf8_byte(char byte);
	static bool is_valid_utf8_lead_byte(char byte);
	static bool is_valid_utf8_follow_byte(char byte);
	static bool is_char_single_byte(char byte);

	static int get_char_seq_len_ucs(int& len, unicode::Char c);
	static int get_char_seq_len_utf(int& len, char lead);

	// Writes the sequence without terminator; nothing on error.
	static int encode_char(char* dst_ptr, long c, int& len);
	// Adds a NUL, so MAX_SEQ_LEN + 1 bytes suffice; an empty string on error.
	static int encode_char(char* dst_ptr, long c);
	// Replaces the content; unchanged on error.
	static int encode_char(std::string& dst, long c);

	static int decode_char(unicode::Char& c, char const* src_ptr, int& len);
	static int decode_char(unicode::Char& c, char const* src_ptr);

	static int check_char_valid(char const* src_ptr);
	static int check_string_valid(char const* src_ptr);
	static int check_string_valid(std::string const& src);

	Codec8() = delete;

private:
	static bool is_second_byte_allowed(char lead, char byte);
};

}  // namespace brn::txt::utf8
