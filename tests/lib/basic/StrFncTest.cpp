/*
 * Checks the string helpers, mostly with tables of inputs and expected results. The buffer
 * functions take a size limit and are tested at its edges, where a wrong count would lose the
 * terminator or write too far. The later tests fix the exact rules of number printing, date
 * decoding, shortening, word splitting, wildcard matching and trimming, including their less
 * expected results.
 */
#include "basic/str_fnc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Known '#' bytes let a test tell what was written from what was left alone.
std::string filled(long size)
{
	return std::string(static_cast<size_t>(size), '#');
}

TEST(strncpy_0, copies_what_fits_and_always_terminates_the_last_byte)
{
	struct Case { const char* src; long max; const char* expected; };
	const Case cases[] = {
		{ "hello", 4, "hel" }, { "hello", 1, "" }, { "hello", 6, "hello" }, { "hi", 8, "hi" },
	};
	for (auto const& c : cases)
	{
		std::string buf = filled(8);
		basic::strncpy_0(buf.data(), c.src, c.max);
		EXPECT_STREQ(c.expected, buf.c_str()) << c.src << " " << c.max;
		// For "hi" with a limit of 8, byte 7 is cleared although the copy ended at byte 2.
		EXPECT_EQ('\0', buf[c.max - 1]);
	}
	// Bytes between a short copy's terminator and the last byte stay as they were.
	std::string buf = filled(8);
	basic::strncpy_0(buf.data(), "hi", 8);
	EXPECT_EQ((std::string { 'h', 'i', '\0', '#', '#', '#', '#', '\0' }), buf);

	// With a limit of zero or less there is no last byte, so not even a terminator is written.
	for (long max : { 0L, -3L })
	{
		std::string untouched = filled(4);
		basic::strncpy_0(untouched.data(), "abc", max);
		EXPECT_EQ(filled(4), untouched);
	}
}

TEST(strncat_0, appends_within_the_buffer)
{
	char buf[8] = "abc";
	// The limit covers the whole buffer, not the added text: of 5 bytes, "abc" and the terminator
	// take 4, which leaves room for "d" alone.
	basic::strncat_0(buf, "def", 5);
	EXPECT_STREQ("abcd", buf);

	char full[8] = "abcdef";
	// Six characters already exceed the limit of 5, and the text is left whole rather than cut to
	// fit.
	basic::strncat_0(full, "xyz", 5);
	EXPECT_STREQ("abcdef", full);

	// No terminator within max: nothing is read past max, nothing written.
	char raw[4] = { 'a', 'b', 'c', 'd' };
	basic::strncat_0(raw, "x", 4);
	EXPECT_EQ(0, std::memcmp(raw, "abcd", 4));
}

TEST(str_jump_to_end, moves_to_the_terminator_and_tells_when_the_buffer_is_full)
{
	char buf[8] = "abc";
	char* p = buf;
	long remaining = 8;
	EXPECT_FALSE(basic::str_jump_to_end(p, remaining));
	EXPECT_EQ(buf + 3, p);
	EXPECT_EQ(5, remaining);
	// The remaining 5 bytes take "defg" and a terminator, which fills the buffer exactly.
	basic::strncpy_0(p, "defghijk", remaining);
	EXPECT_STREQ("abcdefg", buf);
	EXPECT_FALSE(basic::str_jump_to_end(p, remaining));  // the terminator's byte is left
	EXPECT_EQ(1, remaining);

	const char* cp = "xy";
	long small = 2;
	// The two bytes allowed hold "xy" and the terminator lies beyond them, hence true.
	EXPECT_TRUE(basic::str_jump_to_end(cp, small));
}

TEST(string_case, only_ascii_letters_change)
{
	// The byte \xE9 lies outside ASCII and must pass unchanged. The '-' after it also ends the hex
	// escape, which would absorb a following hex digit.
	char buf[] = "aZ09\xE9-";
	basic::to_ucase_inplace(buf);
	EXPECT_STREQ("AZ09\xE9-", buf);
	basic::to_lcase_inplace(buf);
	EXPECT_STREQ("az09\xE9-", buf);
	EXPECT_EQ("MIX ED", basic::to_ucase("MiX eD"));
	EXPECT_EQ("mix ed", basic::to_lcase("MiX eD"));
	std::string s("Ab");
	basic::to_lcase_inplace(s);
	EXPECT_EQ("ab", s);
	basic::to_ucase_inplace(s);
	EXPECT_EQ("AB", s);

	EXPECT_TRUE(basic::strcmp_ci("Abc", "aBC"));
	EXPECT_FALSE(basic::strcmp_ci("abc", "abcd"));
	EXPECT_FALSE(basic::strcmp_ci("abcd", "abc"));
	EXPECT_TRUE(basic::strcmp_ci("", ""));

	EXPECT_TRUE(basic::is_delimiter(' ', " \t"));
	// A search with strchr would find the list's own terminator here, so '\0' needs separate care.
	EXPECT_FALSE(basic::is_delimiter('\0', " \t"));
	EXPECT_FALSE(basic::is_delimiter('x', ""));
}

TEST(search_str_ci, finds_the_needle_given_first)
{
	// In "aaab" the match of "aab" fails at 0 after two characters and must start again at 1, not
	// after the part already compared. An empty needle is found at 0, even in an empty text.
	struct Case { const char* needle; const char* haystack; long pos; };
	const Case cases[] = {
		{ "ms", "250 MS", 4 }, { "cc_", "CC_7", 0 }, { "x", "", -1 }, { "", "abc", 0 },
		{ "", "", 0 }, { "abcd", "abc", -1 }, { "aab", "aaab", 1 }, { "hz", "khZ", 1 },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.pos, basic::search_str_ci(c.needle, c.haystack)) << c.needle << " in " << c.haystack;
	}
}

TEST(print_float, keeps_decimals_in_range_and_rounds_halves_up_outside)
{
	// The limit counts characters without the terminator, and a minus sign uses one of them. With
	// 6, decimals are kept for 9999.4 but not 10000.2, and for -999.4 but not -1000.2. Kept
	// decimals are cut, so 12.345678 gives 12.345; whole numbers round halves up, so -20.5 gives
	// -20.
	struct Case { double val; long max; const char* text; };
	const Case cases[] = {
		{ 12.345678, 6, "12.345" }, { -3.14, 6, "-3.140" }, { 12345.6, 6, "12346" },
		{ 0.25, 6, "0.2500" }, { 9999.4, 6, "9999.4" }, { 10000.2, 6, "10000" },
		{ -999.4, 6, "-999.4" }, { -1000.2, 6, "-1000" },
		{ 150.5, 4, "151" }, { -20.5, 4, "-20" }, { 99.4, 4, "99.4" }, { -9.4, 4, "-9.4" },
	};
	for (auto const& c : cases)
	{
		std::string buf = filled(16);
		basic::print_float(buf.data(), c.val, c.max);
		EXPECT_STREQ(c.text, buf.c_str()) << c.val << " " << c.max;
	}
}

TEST(decode_compile_date, reads_month_day_from_zero_and_year)
{
	// Months and days count from zero, so "Mar  7" gives 2 and 6. An unknown month gives -1 while
	// the day and year are still read.
	struct Case { const char* date; int y; int m; int d; };
	const Case cases[] = {
		{ "Mar  7 2011", 2011, 2, 6 }, { "mar  7 2011", 2011, 2, 6 }, { "Foo  7 2011", 2011, -1, 6 },
		{ "Dec 31 1999", 1999, 11, 30 }, { "Jan  1 2026", 2026, 0, 0 },
	};
	for (auto const& c : cases)
	{
		int y = 0;
		int m = 0;
		int d = 0;
		basic::decode_compile_date(y, m, d, c.date);
		EXPECT_EQ(c.y, y) << c.date;
		EXPECT_EQ(c.m, m) << c.date;
		EXPECT_EQ(c.d, d) << c.date;
	}
}

TEST(gen_string, repeats_characters_and_patterns)
{
	EXPECT_EQ("", basic::gen_string('-', 0));
	EXPECT_EQ("---", basic::gen_string('-', 3));
	// The number is the total length, not a repeat count, so the last copy of the pattern may be
	// cut.
	EXPECT_EQ("ababa", basic::gen_string("ab", 5));
	EXPECT_EQ("ab", basic::gen_string(std::string("abc"), 2));
	EXPECT_EQ("abcabc", basic::gen_string(std::string("abc"), 6));
	EXPECT_EQ("", basic::gen_string("ab", 0));
}

TEST(compact_string_for_display, cuts_around_separators_then_in_the_middle)
{
	const std::string path = "/Users/me/Music/Loops/Drums/kick.wav";
	// The path has 36 characters, so a limit of 36 leaves it whole. At 24, keeping "/Users" would
	// need 25, so only the leading separator stays before the dots. In a middle cut the tail gets
	// the odd character: a limit of 10 leaves 7 beside the dots, split 3 and 4. A limit of 5 cuts
	// plainly, without dots.
	struct Case { std::string s; long max; const char* sep; std::string expected; };
	const Case cases[] = {
		{ "abcdefghijkl", 12, "/", "abcdefghijkl" },
		{ "abcdefghijkl", 5, "/", "abcde" },
		{ "abcdefghijkl", 10, "/", "abc...ijkl" },
		{ path, 28, "/", "/Users/.../Drums/kick.wav" },
		{ path, 24, "/", "/.../Drums/kick.wav" },
		{ path, 36, "/", path },
		{ path, 34, "/", "/Users/me/.../Loops/Drums/kick.wav" },
		{ path, 12, "/", "/Use...k.wav" },  // no candidate fits
		{ "a/bcdefghijkl", 10, "/", "a/b...ijkl" },  // one separator only
	};
	for (auto const& c : cases)
	{
		const std::string r = basic::compact_string_for_display(c.s, c.max, c.sep);
		EXPECT_EQ(c.expected, r) << c.s << " " << c.max;
		EXPECT_LE(static_cast<long>(r.size()), c.max);
	}
}

TEST(parse_line, splits_words_and_keeps_quoted_groups)
{
	// A quote ends the current word even without a delimiter, and a quoted group counts as a word
	// even when empty. An unclosed quote runs to the end of the line.
	struct Case { const char* line; const char* delim; std::vector<std::string> words; };
	const Case cases[] = {
		{ "a \"b c\" d", " ", { "a", "b c", "d" } },
		{ "x\"\"y", " ", { "x", "", "y" } },
		{ "  lead  trail  ", " ", { "lead", "trail" } },
		{ "k=v;w", "=;", { "k", "v", "w" } },
		{ "open \"not closed", " ", { "open", "not closed" } },
		{ "ab\"cd\"ef", " ", { "ab", "cd", "ef" } },
		{ "", " ", {} },
	};
	for (auto const& c : cases)
	{
		// The word already present shows that results are appended and that the returned count
		// covers the new words only.
		std::vector<std::string> words { "kept" };
		const int n = basic::parse_line(words, c.line, c.delim);
		EXPECT_EQ(static_cast<int>(c.words.size()), n) << c.line;
		std::vector<std::string> expected { "kept" };
		expected.insert(expected.end(), c.words.begin(), c.words.end());
		EXPECT_EQ(expected, words) << c.line;
	}
}

TEST(test_filename, matches_wildcards_without_backtracking)
{
	// Commas separate alternative patterns and case is ignored. A name without a dot still matches
	// "read." and "read.*", but a star otherwise needs a character to take: "abc*" refuses "abc"
	// and "*" refuses an empty name.
	struct Case { const char* name; const char* pattern; bool match; };
	const Case cases[] = {
		{ "Sample.WAV", "*.wav,*.aif", true },
		{ "loop.aif", "*.wav,*.aif", true },
		{ "loop.mp3", "*.wav,*.aif", false },
		{ "a.b.wav", "*.wav", false },
		{ "readme", "*.*", true },
		{ "rex", "red.*", false },
		{ "read", "read.*", true },
		{ "read", "read.", true },
		{ "read", "read.x", false },
		{ "abc", "a?c", true },
		{ "abc", "a??c", false },
		{ "abc", "abc*", false },
		{ "", "*", false },
		{ "", "", true },
		{ "x", "", false },
		{ "abc", "*", true },
		{ "kick.wav", "*?.wav", true },
		{ "k.wav", "*??.wav", false },
		{ "kick", "*?.*", true },
		{ "ABC", "abc", true },
		{ "abcd", "abc", false },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.match, basic::test_filename(c.name, c.pattern)) << c.name << " ~ " << c.pattern;
	}
}

TEST(trim_string, removes_listed_characters_at_both_ends)
{
	struct Case { std::string s; const char* chars; std::string expected; };
	const Case cases[] = {
		{ "  x y  ", " ", "x y" }, { "    ", " ", "" }, { "\t x\n", " \t\n", "x" },
		{ " x ", "", " x " }, { "", " ", "" },
	};
	// Copied on purpose: trimming changes the string in place, and the table is const.
	for (auto c : cases)
	{
		basic::trim_string(c.s, c.chars);
		EXPECT_EQ(c.expected, c.s);
	}
}

}  // namespace
