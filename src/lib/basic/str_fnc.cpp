/*
 * Text helpers on caller-owned buffers and std::string: bounded copying, case-insensitive
 * comparison, number and date conversion, shortening, word splitting and wildcard matching. They
 * keep no state between calls and build on a few small ones: upper() and lower() carry the case
 * handling, is_delimiter() decides every separator test, and strncpy_0() does the bounded writing
 * for strncat_0() and print_float().
 */
#include "basic/str_fnc.h"

#include "basic/round_int.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace basic
{

namespace
{

// The cast matters for accented and other non-ASCII bytes: where char is signed they are negative,
// which toupper does not accept.
char upper(char c)
{
	return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

char lower(char c)
{
	return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// One alternative of test_filename: the pattern runs from pat to pat_end.
bool test_filename_one(const char* name, const char* pat, const char* pat_end)
{
	if (pat == pat_end)
	{
		return *name == '\0';
	}
	const char* n = name;
	const char* p = pat;
	while (*n != '\0')
	{
		if (p == pat_end)
		{
			return false;
		}
		if (*p == '?')
		{
			++n;
			++p;
		}
		else if (*p == '*')
		{
			while (p < pat_end && *p == '*')
			{
				++p;
			}
			// Ends up on the last wildcard before the literal, so the "*.*" test below can measure
			// what is left of the pattern from there.
			const char* wild_ptr = p - 1;
			long nbr_any = 0;
			while (p < pat_end && *p == '?')
			{
				wild_ptr = p;
				++nbr_any;
				++p;
			}
			if (p == pat_end)
			{
				return true;
			}
			// Only the first occurrence is tried: no backtracking.
			const char* found_ptr = std::strchr(n, upper(*p));
			if (found_ptr == nullptr)
			{
				found_ptr = std::strchr(n, lower(*p));
			}
			if (found_ptr == nullptr)
			{
				// "*.*" and the like also accept names without any dot.
				return pat_end - wild_ptr == 3 && wild_ptr[1] == '.' && wild_ptr[2] == '*';
			}
			// Each '?' met after the star needs a character of its own before the literal.
			if (found_ptr - n < nbr_any)
			{
				return false;
			}
			// p stays on the literal, so the next turn compares it with the character found and
			// moves both on.
			n = found_ptr;
		}
		else
		{
			if (upper(*p) != upper(*n))
			{
				return false;
			}
			++n;
			++p;
		}
	}
	if (p == pat_end)
	{
		return true;
	}
	// A name without extension matches "name.*".
	if (*p != '.')
	{
		return false;
	}
	// Only stars may follow the dot, so "name" also matches "name." and "name.**".
	for (++p; p < pat_end; ++p)
	{
		if (*p != '*')
		{
			return false;
		}
	}
	return true;
}

}  // namespace

// Stops at the terminator without padding, but the last byte of dst is written in any case, so all
// max bytes must be writable. "abcdef" with max = 4 gives "abc".
void strncpy_0(char* dst, const char* src, long max)
{
	if (max <= 0)
	{
		return;
	}
	for (long pos = 0; pos < max; ++pos)
	{
		dst[pos] = src[pos];
		if (src[pos] == '\0')
		{
			break;
		}
	}
	dst[max - 1] = '\0';
}

void strncat_0(char* dst, const char* src, long max)
{
	if (max <= 0)
	{
		return;
	}
	// Bounded: an unterminated buffer counts as full instead of being read past.
	const long len = static_cast<long>(strnlen(dst, static_cast<size_t>(max)));
	// Counts the terminator: a room of 1 adds no character.
	const long room = max - len;
	if (room <= 0)
	{
		return;
	}
	strncpy_0(dst + len, src, room);
	dst[max - 1] = '\0';
}

bool str_jump_to_end(char*& p, long& remaining)
{
	const long len = static_cast<long>(std::strlen(p));
	p += len;
	remaining -= len;
	return remaining <= 0;
}

bool str_jump_to_end(const char*& p, long& remaining)
{
	const long len = static_cast<long>(std::strlen(p));
	p += len;
	remaining -= len;
	return remaining <= 0;
}

bool is_delimiter(char c, const char* list)
{
	// strchr would find the list's own terminator and report '\0' as a delimiter.
	if (c == '\0')
	{
		return false;
	}
	return std::strchr(list, c) != nullptr;
}

void to_lcase_inplace(char* s)
{
	for (; *s != '\0'; ++s)
	{
		*s = lower(*s);
	}
}

void to_ucase_inplace(char* s)
{
	for (; *s != '\0'; ++s)
	{
		*s = upper(*s);
	}
}

void to_lcase_inplace(std::string& s)
{
	for (char& c : s)
	{
		c = lower(c);
	}
}

void to_ucase_inplace(std::string& s)
{
	for (char& c : s)
	{
		c = upper(c);
	}
}

std::string to_lcase(const std::string& s)
{
	std::string r(s);
	to_lcase_inplace(r);
	return r;
}

std::string to_ucase(const std::string& s)
{
	std::string r(s);
	to_ucase_inplace(r);
	return r;
}

bool strcmp_ci(const char* a, const char* b)
{
	for (; *a != '\0' && *b != '\0'; ++a, ++b)
	{
		if (upper(*a) != upper(*b))
		{
			return false;
		}
	}
	// True only when both strings ended together; a mere prefix leaves one side non-zero.
	return *a == *b;
}

long search_str_ci(const char* needle, const char* haystack)
{
	for (long pos = 0; ; ++pos)
	{
		long i = 0;
		// Stopping at either terminator keeps the reads inside both strings. An empty needle
		// matches at once, at position 0, even in an empty haystack.
		while (needle[i] != '\0' && haystack[pos + i] != '\0' && upper(needle[i]) == upper(haystack[pos + i]))
		{
			++i;
		}
		if (needle[i] == '\0')
		{
			return pos;
		}
		if (haystack[pos + i] == '\0')
		{
			// The rest of the haystack is shorter than the needle.
			return -1;
		}
	}
}

void print_float(char* dst, double val, long max)
{
	// p is 10 to the power max. With max = 8 the decimal form is used between -99999.5 and
	// 999999.5, so the integer part, its sign and the point still fit, with at least one decimal.
	const double p = std::exp(double(max) * 2.302585092994046);
	char txt[512];
	if (val > 0.5 - p * 0.001 && val < p * 0.01 - 0.5)
	{
		std::snprintf(txt, sizeof(txt), "%lf", val);
	}
	else
	{
		std::snprintf(txt, sizeof(txt), "%d", round_int(val));
	}
	// One more than max for the terminator: dst must hold max + 1 bytes here.
	strncpy_0(dst, txt, max + 1);
}

void decode_compile_date(int& year, int& month, int& day, const char* date)
{
	static const char* const month_list_0[12] =
	{
		"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"
	};
	month = -1;
	for (int m = 0; m < 12; ++m)
	{
		const char* name = month_list_0[m];
		// The tests for '\0' stop the comparison before it reads past the end of a short string.
		if (upper(date[0]) == upper(name[0]) && date[0] != '\0'
		&&  upper(date[1]) == upper(name[1]) && date[1] != '\0'
		&&  upper(date[2]) == upper(name[2]))
		{
			month = m;
			break;
		}
	}
	if (strnlen(date, 4) < 4)
	{
		day = -1;
		year = 0;
		return;
	}
	char* end_ptr = nullptr;
	// strtol skips the padding blank of a one-digit day, so "Jan  5" gives month 0 and day 4. It
	// leaves end_ptr after the day, where the year is read.
	day = static_cast<int>(std::strtol(date + 4, &end_ptr, 10)) - 1;
	year = static_cast<int>(std::strtol(end_ptr, nullptr, 10));
}

std::string gen_string(char c, long n)
{
	return (n > 0) ? std::string(static_cast<size_t>(n), c) : std::string();
}

std::string gen_string(const char* pattern, long len)
{
	const long pat_len = static_cast<long>(std::strlen(pattern));
	// Also keeps the division by pat_len below from dividing by zero.
	if (pat_len == 0 || len <= 0)
	{
		return std::string();
	}
	std::string r;
	r.reserve(static_cast<size_t>(len));
	for (long i = 0; i < len / pat_len; ++i)
	{
		r.append(pattern, static_cast<size_t>(pat_len));
	}
	// The remainder: "abc" with len = 7 gives two full copies and "a".
	r.append(pattern, static_cast<size_t>(len % pat_len));
	return r;
}

std::string gen_string(const std::string& pattern, long len)
{
	return gen_string(pattern.c_str(), len);
}

std::string compact_string_for_display(const std::string& s, long max, const char* separators)
{
	const long len = static_cast<long>(s.size());
	if (len <= max)
	{
		return s;
	}
	// Too short for an ellipsis with text on both sides, so the start is simply cut; a negative
	// max counts as 0.
	if (max < 6)
	{
		return s.substr(0, static_cast<size_t>(std::max(max, 0L)));
	}

	std::vector<long> sep_pos_list;
	for (long pos = 0; pos < len; ++pos)
	{
		if (is_delimiter(s[pos], separators))
		{
			sep_pos_list.push_back(pos);
		}
	}
	const long nbr_sep = static_cast<long>(sep_pos_list.size());
	if (nbr_sep >= 2)
	{
		// Starts from the middle pair of separators and widens the gap, left then right in turn,
		// until the text fits. "/usr/local/share/doc" with max = 16 first tries
		// "/usr/.../share/doc" (18 characters), then returns "/.../share/doc" (14).
		long left = (nbr_sep - 1) / 2;
		long right = left + 1;
		for (long attempt = 1; left >= 0 && right < nbr_sep; ++attempt)
		{
			const long pos_l = sep_pos_list[left];
			const long pos_r = sep_pos_list[right];
			if (pos_l + 1 + 3 + (len - pos_r) <= max)
			{
				return s.substr(0, static_cast<size_t>(pos_l + 1)) + "..." + s.substr(static_cast<size_t>(pos_r));
			}
			if ((attempt & 1) != 0)
			{
				--left;
			}
			else
			{
				++right;
			}
		}
	}

	// No pair of separators fits, so the cut ignores them: max = 10 keeps 3 characters, the dots
	// and the last 4.
	const long head = (max - 3) / 2;
	const long tail = max - 3 - head;
	return s.substr(0, static_cast<size_t>(head)) + "..." + s.substr(static_cast<size_t>(len - tail));
}

// Returns the number of words added by this call; words already in the list stay. A quote also
// ends the word before it: ab"c d"e gives ab, c d and e.
int parse_line(std::vector<std::string>& words, const char* line, const char* delimiters)
{
	bool quote_flag = false;
	bool word_flag = false;
	long start = 0;
	int nbr_words = 0;
	auto append = [&](long end) {
		words.emplace_back(line + start, static_cast<size_t>(end - start));
		++nbr_words;
		word_flag = false;
	};

	long pos = 0;
	for (; line[pos] != '\0'; ++pos)
	{
		const char c = line[pos];
		if (quote_flag)
		{
			// Started before the closing quote is tested, so a pair of quotes with nothing between
			// them gives an empty word.
			if (!word_flag)
			{
				start = pos;
				word_flag = true;
			}
			if (c == '"')
			{
				append(pos);
				quote_flag = false;
			}
		}
		else if (c == '"')
		{
			if (word_flag)
			{
				append(pos);
			}
			quote_flag = true;
		}
		else if (word_flag)
		{
			if (is_delimiter(c, delimiters))
			{
				append(pos);
			}
		}
		else if (!is_delimiter(c, delimiters))
		{
			start = pos;
			word_flag = true;
		}
	}
	// Takes the last word, including one whose quote was never closed.
	if (word_flag)
	{
		append(pos);
	}
	return nbr_words;
}

bool test_filename(const char* name, const char* pattern)
{
	const char* comma_ptr = std::strchr(pattern, ',');
	while (comma_ptr != nullptr)
	{
		if (test_filename_one(name, pattern, comma_ptr))
		{
			return true;
		}
		pattern = comma_ptr + 1;
		comma_ptr = std::strchr(pattern, ',');
	}
	// The last alternative, or the whole pattern when it has no comma. Blanks around commas are
	// part of the alternatives.
	return test_filename_one(name, pattern, pattern + std::strlen(pattern));
}

void trim_string(std::string& s, const char* chars)
{
	// Going from the end first, a string made only of listed characters is already empty before
	// the second loop.
	size_t end = s.size();
	while (end > 0 && is_delimiter(s[end - 1], chars))
	{
		--end;
	}
	s.erase(end);
	size_t start = 0;
	while (start < s.size() && is_delimiter(s[start], chars))
	{
		++start;
	}
	s.erase(0, start);
}

}  // namespace basic
