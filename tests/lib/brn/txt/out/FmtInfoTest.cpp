/*
 * Checks how FmtInfo turns an option string and its four parameters into settings. Valid strings
 * are parsed into a fresh object, whose getters are gathered into a Settings value and compared as
 * text with the expected one. Further tests cover strings that must be refused, what a failed
 * parse leaves behind, the length bound and the reading of parameters on its own.
 */
#include "brn/txt/out/FmtInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

using brn::txt::out::FmtInfo;

namespace
{

// The initial values are those of a fresh FmtInfo, so a table row names only what its options
// change. Designated initialisers must follow the order of these fields, so moving a field means
// reordering the rows that use it.
struct Settings
{
	long max_len = LONG_MAX;
	int base = 10;
	int nbr_decimals = 6;
	int group_size = 0;
	int exp_size = 0;
	int justify_mode = 0;
	FmtInfo::FloatMode float_mode = FmtInfo::FloatMode_AUTO;
	int case_mode = 0;
	int sign_mode = 0;
	char whitespace = ' ';
	bool zero_trail = false;
	bool trunc = false;

	bool operator==(Settings const& other) const = default;
};

Settings read_settings(FmtInfo const& fmt)
{
	return Settings {
		.max_len = fmt.get_max_len(),
		.base = fmt.get_base(),
		.nbr_decimals = fmt.get_nbr_decimals(),
		.group_size = fmt.get_group_size(),
		.exp_size = fmt.get_exp_size(),
		.justify_mode = fmt.get_justify_mode(),
		.float_mode = fmt.get_float_mode(),
		.case_mode = fmt.get_case_mode(),
		.sign_mode = fmt.get_sign_mode(),
		.whitespace = fmt.get_whitespace(),
		.zero_trail = fmt.has_zero_trail(),
		.trunc = fmt.is_truncated(),
	};
}

// Comparing these texts instead of the structs makes a failed check show every setting by name. A
// setting left out here would go unchecked by the table test.
std::string describe(Settings const& s)
{
	return "m=" + std::to_string(s.max_len) + " base=" + std::to_string(s.base) + " p=" + std::to_string(s.nbr_decimals)
		+ " s=" + std::to_string(s.group_size) + " e=" + std::to_string(s.exp_size) + " just=" + std::to_string(s.justify_mode)
		+ " fmode=" + std::to_string(int(s.float_mode)) + " case=" + std::to_string(s.case_mode)
		+ " sign=" + std::to_string(s.sign_mode) + " w='" + s.whitespace + "' v=" + std::to_string(s.zero_trail)
		+ " t=" + std::to_string(s.trunc);
}

struct ValidCase
{
	char const* opts;
	// Values that ! and $ in the option text can draw on; rows without such marks leave them at
	// zero.
	long params[4];
	Settings expected;
};

}  // namespace

TEST(FmtInfo, defaults_report_no_maximum_length)
{
	FmtInfo fmt;
	EXPECT_FALSE(fmt.has_max_len());
	// With no maximum set, get_max_len still returns a usable number, LONG_MAX.
	EXPECT_EQ(describe(Settings {}), describe(read_settings(fmt)));
}

// Later options override earlier ones: in xd the base returns to ten but the lower case stays, and
// in e3g the g clears both the notation and the exponent size. Unknown characters are skipped.
TEST(FmtInfo, valid_option_strings_set_their_settings)
{
	// A ! takes the next parameter in sequence and $2 takes the second, counting from one. In m$!
	// the next parameter holds 3, so the third one, 8, is the length. In m$$1 the first holds 2,
	// so the second, 11, is used. Negative lengths, decimals and group sizes become 0.
	ValidCase const cases[] = {
		{ "", { 0, 0, 0, 0 }, {} },
		{ "X", { 0, 0, 0, 0 }, { .base = 16, .case_mode = 1 } },
		{ "x", { 0, 0, 0, 0 }, { .base = 16, .case_mode = 2 } },
		{ "b", { 0, 0, 0, 0 }, { .base = 2, .case_mode = 2 } },
		{ "B", { 0, 0, 0, 0 }, { .base = 2, .case_mode = 1 } },
		{ "D", { 0, 0, 0, 0 }, { .case_mode = 1 } },
		{ "xd", { 0, 0, 0, 0 }, { .case_mode = 2 } },
		{ "m2rw0x", { 0, 0, 0, 0 }, { .max_len = 2, .base = 16, .justify_mode = 1, .case_mode = 2, .whitespace = '0' } },
		{ "fp7", { 0, 0, 0, 0 }, { .nbr_decimals = 7, .float_mode = FmtInfo::FloatMode_FIX } },
		{ "e", { 0, 0, 0, 0 }, { .float_mode = FmtInfo::FloatMode_SCI } },
		{ "e3", { 0, 0, 0, 0 }, { .exp_size = 3, .float_mode = FmtInfo::FloatMode_SCI } },
		{ "e!", { 7, 0, 0, 0 }, { .exp_size = 7, .float_mode = FmtInfo::FloatMode_SCI } },
		{ "er", { 0, 0, 0, 0 }, { .justify_mode = 1, .float_mode = FmtInfo::FloatMode_SCI } },
		{ "e3g", { 0, 0, 0, 0 }, {} },
		{ "g2", { 0, 0, 0, 0 }, { .exp_size = 2 } },
		{ "m!r", { 12, 0, 0, 0 }, { .max_len = 12, .justify_mode = 1 } },
		{ "m$2", { 5, 9, 0, 0 }, { .max_len = 9 } },
		{ "m!", { -3, 0, 0, 0 }, { .max_len = 0 } },
		{ "m$!", { 3, 0, 8, 0 }, { .max_len = 8 } },
		{ "m$$1", { 2, 11, 0, 0 }, { .max_len = 11 } },
		{ "m!p!s!e!", { 10, 3, 4, 2 }, { .max_len = 10, .nbr_decimals = 3, .group_size = 4, .exp_size = 2, .float_mode = FmtInfo::FloatMode_SCI } },
		{ "p!s!", { -4, -2, 0, 0 }, { .nbr_decimals = 0 } },
		{ "m922337203685477580", { 0, 0, 0, 0 }, { .max_len = 922337203685477580L } },
		{ "ck", { 0, 0, 0, 0 }, { .justify_mode = 3 } },
		{ "rl", { 0, 0, 0, 0 }, {} },
		{ "c", { 0, 0, 0, 0 }, { .justify_mode = 2 } },
		{ "+", { 0, 0, 0, 0 }, { .sign_mode = 2 } },
		{ "-", { 0, 0, 0, 0 }, { .sign_mode = 1 } },
		{ "+-", { 0, 0, 0, 0 }, { .sign_mode = 1 } },
		{ "vo", { 0, 0, 0, 0 }, {} },
		{ "vt", { 0, 0, 0, 0 }, { .zero_trail = true, .trunc = true } },
		{ "w%", { 0, 0, 0, 0 }, { .whitespace = '%' } },
		{ "w ", { 0, 0, 0, 0 }, { .whitespace = ' ' } },
		{ " q", { 0, 0, 0, 0 }, {} },
		{ "z7 3", { 0, 0, 0, 0 }, {} },
		{ "F", { 0, 0, 0, 0 }, { .float_mode = FmtInfo::FloatMode_FIX } },
		{ "M4R", { 0, 0, 0, 0 }, { .max_len = 4, .justify_mode = 1 } },
	};
	for (auto const& c : cases)
	{
		FmtInfo fmt;
		int const ret = fmt.parse_options(c.opts, long(std::strlen(c.opts)), c.params, 4);
		EXPECT_EQ(0, ret) << '"' << c.opts << '"';
		EXPECT_EQ(describe(c.expected), describe(read_settings(fmt))) << '"' << c.opts << '"';
	}
}

// Here m, p, s and w lack a usable value, whereas e may stand alone. Parameter numbers must lie
// from 1 to 4, and a fifth ! finds nothing left. LONG_MAX itself is refused as a literal where
// long has 64 bits, though a tenth of it is accepted in the table above.
TEST(FmtInfo, invalid_option_strings_are_errors)
{
	struct Case
	{
		char const* opts;
		long params[4];
	};
	Case const cases[] = {
		{ "m", { 0, 0, 0, 0 } },
		{ "w", { 0, 0, 0, 0 } },
		{ "m-", { 0, 0, 0, 0 } },
		{ "p", { 0, 0, 0, 0 } },
		{ "s", { 0, 0, 0, 0 } },
		{ "sx", { 0, 0, 0, 0 } },
		{ "m$5", { 1, 2, 3, 4 } },
		{ "m$0", { 1, 2, 3, 4 } },
		{ "m$", { 1, 2, 3, 4 } },
		{ "m$!", { -1, 2, 3, 4 } },
		{ "m!p!s!e!m!", { 1, 2, 3, 4 } },
		{ "m9223372036854775807", { 0, 0, 0, 0 } },
		{ "m9223372036854775800", { 0, 0, 0, 0 } },
		{ "e$9", { 0, 0, 0, 0 } },
		{ "xm", { 0, 0, 0, 0 } },
	};
	for (auto const& c : cases)
	{
		FmtInfo fmt;
		EXPECT_EQ(-1, fmt.parse_options(c.opts, long(std::strlen(c.opts)), c.params, 4)) << '"' << c.opts << '"';
	}
}

// Parsing applies options as it goes and does not roll back: X has set base 16 before m fails for
// want of a number. A caller that gets -1 cannot count on unchanged settings.
TEST(FmtInfo, settings_before_an_error_stay_applied)
{
	FmtInfo fmt;
	long const params[4] = {};
	EXPECT_EQ(-1, fmt.parse_options("Xm", 2, params, 4));
	EXPECT_EQ(16, fmt.get_base());
	EXPECT_FALSE(fmt.has_max_len());
}

TEST(FmtInfo, option_text_is_bounded_by_its_length)
{
	// The formatter passes a slice of the format: nothing after it is read.
	char const text[] = "m3%1m$9%";
	long const params[4] = {};
	FmtInfo fmt;
	// Length 2 covers only m3. Reading on to m$9 would ask for a ninth parameter out of four and
	// return -1.
	EXPECT_EQ(0, fmt.parse_options(text, 2, params, 4));
	EXPECT_EQ(3, fmt.get_max_len());
}

TEST(FmtInfo, sequential_parameters_count_across_options)
{
	long const params[4] = { 10, 20, 2, 40 };
	FmtInfo fmt;
	FmtInfo::ParserState state("!!$!", 4, params, 4);
	// Asking does not consume the mark, or the first parse below would not return 10.
	EXPECT_TRUE(fmt.is_parameter(state));
	EXPECT_EQ(10, fmt.parse_parameter(state));
	EXPECT_EQ(20, fmt.parse_parameter(state));
	// "$!" takes the parameter whose number is the next sequential one (2).
	EXPECT_EQ(20, fmt.parse_parameter(state));
	// All four characters are used up, so no parameter mark is left even though the value 40 was
	// never taken.
	EXPECT_FALSE(fmt.is_parameter(state));
	EXPECT_EQ(0, state._err);
}
