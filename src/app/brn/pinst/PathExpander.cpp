/*
 * Rewrites path strings in two ways: it replaces plain text, once or repeatedly, and swaps a
 * folder token for a system folder's path. The token functions share find_token, which locates the
 * token and has parse_token turn its two fields into numbers; expand then puts the path in.
 * expand_platform reports failures as codes, while peek_platform and find_token_folder only look
 * the path up. No state is kept between calls.
 */
#include "brn/pinst/PathExpander.h"

#include "brn/sys/FileRefFactory.h"
#include "brn/sys/posix/OsErr.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>

namespace brn::pinst
{

bool PathExpander::expand(std::string& out, std::string const& in, std::string const& pattern, std::string const& replacement)
{
	// find would report an empty pattern at position 0, so it is treated as absent.
	const size_t pos = pattern.empty() ? std::string::npos : in.find(pattern);
	if (pos == std::string::npos)
	{
		out = in;
		return false;
	}
	std::string res = in.substr(0, pos);
	res += replacement;
	res += in.substr(pos + pattern.size());
	// The result is built apart and swapped in last, so out may be the same string as in.
	out.swap(res);
	return true;
}

bool PathExpander::expand_all(std::string& out, std::string const& in, std::string const& pattern, std::string const& replacement)
{
	out = in;
	if (pattern.empty())
	{
		return true;
	}
	// The text before a replacement held no occurrence, so the next one
	// starts at the earliest where the replacement's text can complete it:
	// each search starts there, and only the tail moves.
	size_t from = 0;
	// The extra pass lets a text that needs exactly MAX_REPLACEMENTS replacements still find
	// nothing left and return true.
	for (int nbr = 0; nbr <= MAX_REPLACEMENTS; ++nbr)
	{
		const size_t pos = out.find(pattern, from);
		if (pos == std::string::npos)
		{
			return true;
		}
		out.replace(pos, pattern.size(), replacement);
		// For a pattern of 3 characters replaced at 5, the search resumes at 5 + 1 - 3 = 3, as a
		// new match can use up to two characters before the replacement. The test keeps the
		// unsigned subtraction from wrapping near the start.
		from = (pos + 1 > pattern.size()) ? pos + 1 - pattern.size() : 0;
	}
	return false;
}

bool PathExpander::is_substitution_bounded(std::string const& pattern, std::string const& replacement)
{
	// Each replacement must shorten the count of occurrences for good; a
	// replacement holding its pattern would bring it back forever.
	return ! pattern.empty() && replacement.find(pattern) == std::string::npos;
}

int PathExpander::find_token(std::string const& in, size_t& start, size_t& end, int& domain, unsigned int& folder_type)
{
	start = in.find(TOKEN);
	if (start == std::string::npos)
	{
		return 1;
	}
	// sizeof counts the terminating zero, hence the - 1. In "!MACOS@5@abcd!/x" the two @ are at 6
	// and 8 and end is 13, so the token is 14 characters long.
	const size_t at_1 = in.find('@', start + sizeof(TOKEN) - 1);
	const size_t at_2 = (at_1 == std::string::npos) ? at_1 : in.find('@', at_1 + 1);
	end = (at_2 == std::string::npos) ? at_2 : in.find('!', at_2 + 1);
	// A missing delimiter carries npos through to end. An empty domain or type also makes the text
	// no token rather than an unreadable one.
	if (end == std::string::npos || at_2 == at_1 + 1 || end == at_2 + 1)
	{
		return 1;
	}
	return parse_token(in.substr(at_1 + 1, at_2 - at_1 - 1), in.substr(at_2 + 1, end - at_2 - 1), domain, folder_type);
}

bool PathExpander::find_token_folder(std::string const& in, std::string& folder)
{
	size_t start = 0;
	size_t end = 0;
	int domain = 0;
	unsigned int folder_type = 0;
	return find_token(in, start, end, domain, folder_type) == 0
		&& sys::FileRefFactory::get_folder_path(domain, folder_type, folder);
}

int PathExpander::expand_platform(std::string& out, std::string const& in, bool& found)
{
	found = false;
	out = in;
	size_t start = 0;
	size_t end = 0;
	int domain = 0;
	unsigned int folder_type = 0;
	const int ret = find_token(in, start, end, domain, folder_type);
	if (ret != 0)
	{
		// No token is a success that leaves out as a copy of in; an unreadable one is an error.
		return (ret > 0) ? 0 : -1;
	}
	int err = 0;
	sys::FileRefSPtr folder = sys::FileRefFactory::from_folder_type(domain, folder_type, err);
	if (! folder)
	{
		// Not found: the token names no folder this system has.
		return (err < 0 && err != sys::OsErr::Code_NOT_FOUND) ? err : -1;
	}
	std::string folder_path;
	try
	{
		folder_path = folder->to_utf8_path();
	}
	catch (std::exception const&)
	{
		return -1;
	}
	// find_token took the first TOKEN, so the first match of the whole token text is the one at
	// start.
	expand(out, in, in.substr(start, end - start + 1), folder_path);
	found = true;
	return 0;
}

int PathExpander::parse_token(std::string const& domain_txt, std::string const& type_txt, int& domain, unsigned int& folder_type)
{
	// The type is either four characters or "0x" with eight more; other lengths are no token.
	if (type_txt.size() != 4 && ! (type_txt.size() == 10 && type_txt.compare(0, 2, "0x") == 0))
	{
		return 1;
	}
	// A leading number, the rest ignored; out-of-range numbers saturate.
	char* end_ptr = nullptr;
	errno = 0;
	const long dom = std::strtol(domain_txt.c_str(), &end_ptr, 10);
	if (end_ptr == domain_txt.c_str())
	{
		return -1;
	}
	// Keeps the low 16 bits, so 65531 and -5 name the same domain.
	domain = static_cast<int16_t>(dom);
	if (type_txt.size() == 4)
	{
		folder_type = 0;
		for (char c : type_txt)
		{
			// The first character ends up in the highest byte: "abcd" gives 0x61626364. The cast
			// stops a negative char from setting the higher bits.
			folder_type = (folder_type << 8) | static_cast<unsigned char>(c);
		}
		return 0;
	}
	const unsigned long long type_val = std::strtoull(type_txt.c_str() + 2, &end_ptr, 16);
	if (end_ptr == type_txt.c_str() + 2)
	{
		return -1;
	}
	folder_type = static_cast<unsigned int>(type_val);
	return 0;
}

bool PathExpander::peek_platform(std::string& out, std::string const& in)
{
	out = in;
	size_t start = 0;
	size_t end = 0;
	int domain = 0;
	unsigned int folder_type = 0;
	const int ret = find_token(in, start, end, domain, folder_type);
	std::string folder_path;
	// Text without a token (1) passes and returns true with out unchanged from in.
	if (ret < 0 || (ret == 0 && ! sys::FileRefFactory::get_folder_path(domain, folder_type, folder_path)))
	{
		return false;
	}
	if (ret == 0)
	{
		expand(out, in, in.substr(start, end - start + 1), folder_path);
	}
	return true;
}

}  // namespace brn::pinst
