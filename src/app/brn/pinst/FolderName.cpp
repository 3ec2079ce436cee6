/*
 * Decides whether a UTF-8 string may be the name of one folder, and holds the two sentences that
 * tell the user the rule. Tests on the whole string come first, then a loop decodes one character
 * at a time and refuses the name at the first that does not fit. The total is held against MAX_LEN
 * once the loop is through.
 */
#include "brn/pinst/FolderName.h"

#include "brn/txt/unicode/Categ.h"
#include "brn/txt/unicode/CharData.h"
#include "brn/txt/utf8/Codec8.h"

namespace brn::pinst
{

char const* const FolderName::RULE =
	"A folder name may hold up to 64 letters (of any alphabet), digits, spaces, '.', '-' and '_', "
	"with no space at either end, and may not be only dots.";
char const* const FolderName::SHORT_RULE =
	"Not made: letters, digits, spaces, '.', '-', '_' only; 64 at most; no space at an end.";

bool FolderName::is_valid(std::string const& name)
{
	// The empty test must come first: front() and back() are undefined on an empty string.
	if (name.empty() || name.size() > MAX_BYTES || name.front() == ' ' || name.back() == ' '
	||  name.find_first_not_of('.') == std::string::npos)
	{
		return false;
	}
	// Digits and signs count too, marks do not: "a-1" gives 3, and an 'e' followed by a combining
	// accent gives 1.
	int nbr_letters = 0;
	for (size_t pos = 0; pos < name.size(); )
	{
		txt::unicode::Char c = 0;
		int len = 0;
		if (txt::utf8::Codec8::decode_char(c, name.c_str() + pos, len) != 0 || len <= 0)
		{
			return false;
		}
		// Only the shortest form of each character: another would name
		// another folder than the one the user sees.
		std::string again;
		if (txt::utf8::Codec8::encode_char(again, long(c)) != 0 || name.compare(pos, size_t(len), again) != 0)
		{
			return false;
		}
		pos += size_t(len);
		const int categ = txt::unicode::CharData::get_categ(c);
		// Without its low four bits a category stands for its whole group, so one comparison
		// accepts letters of either case; digits are compared in full below.
		const int major = categ >> 4;
		if (major == (txt::unicode::Categ_MARK_NONSPACING >> 4))
		{
			// A mark belongs to the letter before it.
			if (nbr_letters == 0)
			{
				return false;
			}
			continue;
		}
		const bool letter_flag = (major == (txt::unicode::Categ_LETTER_UPPERCASE >> 4));
		const bool digit_flag = (categ == txt::unicode::Categ_NUMBER_DECIMAL_DIGIT);
		const bool sign_flag = (c == ' ' || c == '.' || c == '-' || c == '_');
		if (! letter_flag && ! digit_flag && ! sign_flag)
		{
			return false;
		}
		++ nbr_letters;
	}
	return nbr_letters <= MAX_LEN;
}

}  // namespace brn::pinst
