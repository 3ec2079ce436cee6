/*
 * Checks the UTF-8 codec on arbitrary bytes by decoding each character and encoding it again. The
 * outcome is also compared with the whole-string validity check, and the seeds cover sequences of
 * one to four bytes.
 */
#include "fuzz/Targets.h"

#include "brn/txt/utf8/Codec8.h"

#include <string>

using brn::txt::utf8::Codec8;

namespace plx_fuzz
{

namespace
{

// Decodes the text character by character as the readers do. Only
// well-formed sequences decode, so every character read encodes back to the
// bytes it came from.
void run(uint8_t const* data_ptr, size_t len)
{
	const std::string text(reinterpret_cast<char const*>(data_ptr), len);
	char const* const txt_0 = text.c_str();
	const int valid = Codec8::check_string_valid(txt_0);
	bool all_ok = true;
	// Stops at the first NUL, so input bytes after it are not examined.
	for (size_t pos = 0; txt_0[pos] != '\0'; )
	{
		brn::txt::unicode::Char c = 0;
		int seq_len = 0;
		if (Codec8::decode_char(c, txt_0 + pos, seq_len) != 0)
		{
			all_ok = false;
			// Skips a single byte after a failure, so decoding can resume at the next well-formed
			// sequence.
			++pos;
			continue;
		}
		require(seq_len >= 1 && seq_len <= Codec8::MAX_SEQ_LEN, "utf8: sequence length");
		char buf[Codec8::MAX_SEQ_LEN + 1] = {};
		int enc_len = 0;
		require(c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF), "utf8: no surrogate, nothing past the last character");
		require(Codec8::encode_char(buf, c, enc_len) == 0, "utf8: a decoded character encodes");
		// For example, 0xE9 must come from the two bytes C3 A9 and encode back to them.
		require(enc_len == seq_len && text.compare(pos, size_t(seq_len), buf, size_t(enc_len)) == 0, "utf8: decode then encode gives the same bytes");
		pos += size_t(seq_len);
	}
	// Checked one way only: a string reported valid (0) must have decoded without failure.
	require(valid != 0 || all_ok, "utf8: a valid string decodes whole");
}

std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	std::string all;
	// 0x7FF is the last two-byte character and 0x800 the first of three bytes.
	for (long c : { 0x41L, 0xE9L, 0x20ACL, 0x1F600L, 0x10FFFFL, 0x7FFL, 0x800L, 0xFFFDL })
	{
		std::string one;
		Codec8::encode_char(one, c);
		seeds.push_back(to_bytes(one.data(), one.size()));
		all += one;
	}
	seeds.push_back(to_bytes(all.data(), all.size()));
	return seeds;
}

}  // namespace

Target const utf8 { "utf8", &run, &make_seeds };

}  // namespace plx_fuzz
