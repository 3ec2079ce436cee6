/*
 * Sends messages through BRN_ZLOG to a callback capture and checks the text, level and call site
 * that arrive. The macro drops a level that is not written before it reads an argument; otherwise
 * it formats the text, or falls back to the raw format text when that fails. Each capture is
 * local, so it sees the lines of its own test or case.
 */
#include "brn/zlog/LogMsg.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{

using brn::zlog::Debugger;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(LogMsg, message_is_formatted_and_sent_with_the_call_site)
{
	plx_test::LogCapture log;
	// __LINE__ is taken one line above the macro, so nothing may be inserted between the two.
	const int line = __LINE__ + 1;
	BRN_ZLOG(Debugger::Level_ERROR, "Cannot open %1% (error %2%)", "a.txt", -3);
	ASSERT_EQ(log.lines().size(), 1u);
	auto const& l = log.lines()[0];
	EXPECT_EQ(l.msg, "Cannot open a.txt (error -3)");
	EXPECT_EQ(l.level, 2);
	EXPECT_EQ(l.line, line);
	EXPECT_THAT(l.src, StartsWith(__FILE__ ", "));
	EXPECT_THAT(l.function, HasSubstr("TestBody"));
	// The source by its path in the tree, wherever the tree was built.
	EXPECT_THAT(l.src, StartsWith("tests/lib/brn/zlog/LogMsgTest.cpp, "));
	// The exact size shows that nothing follows the date: the source is path, comma, space and
	// compile date.
	EXPECT_EQ(l.src.size(), std::string("tests/lib/brn/zlog/LogMsgTest.cpp, ").size() + std::string(__DATE__).size());
}

TEST(LogMsg, formats_complete_with_up_to_eight_arguments)
{
	plx_test::LogCapture log;
	BRN_ZLOG(Debugger::Level_INFO, "plain");
	// Placeholders may come in any order and leave arguments out: here the third and the first are
	// used, giving 31.
	BRN_ZLOG(Debugger::Level_INFO, "%3%%1%", 1, 2, 3);
	BRN_ZLOG(Debugger::Level_INFO, "%8%", 1, 2, 3, 4, 5, 6, 7, 8);
	BRN_ZLOG(Debugger::Level_INFO, "%1%|%2%", 0.5, static_cast<unsigned long>(7));
	EXPECT_THAT(log.messages(), ElementsAre("plain", "31", "8", "0.5|7"));
}

// None of these may throw or lose the line: the format text is logged instead.
TEST(LogMsg, a_message_that_cannot_be_formatted_gives_a_fallback_line)
{
	plx_test::LogCapture log;
	const double nan = std::numeric_limits<double>::quiet_NaN();
	// The failures cover values the formatter refuses (NaN and infinity), an unclosed placeholder
	// and a placeholder beyond the last argument.
	EXPECT_NO_THROW(BRN_ZLOG(Debugger::Level_WARNING, "value %1%", nan));
	EXPECT_NO_THROW(BRN_ZLOG(Debugger::Level_WARNING, "dangling %1", 5));
	EXPECT_NO_THROW(BRN_ZLOG(Debugger::Level_WARNING, "too far %9%", 5));
	EXPECT_NO_THROW(BRN_ZLOG(Debugger::Level_WARNING, "inf %1% %2%", 1, std::numeric_limits<double>::infinity()));
	ASSERT_EQ(log.lines().size(), 4u);
	EXPECT_THAT(log.lines()[0].msg, HasSubstr("value %1%"));
	EXPECT_THAT(log.lines()[1].msg, HasSubstr("dangling %1"));
	EXPECT_THAT(log.lines()[2].msg, HasSubstr("too far %9%"));
	EXPECT_THAT(log.lines()[3].msg, HasSubstr("inf %1% %2%"));
	EXPECT_THAT(log.lines()[0].msg, HasSubstr("NaN"));
	for (auto const& l : log.lines())
	{
		EXPECT_EQ(l.level, 3);
		EXPECT_THAT(l.msg, StartsWith("Unformatted log message ("));
	}
}

TEST(LogMsg, long_messages_are_cut_to_the_buffer)
{
	plx_test::LogCapture log;
	const std::string big(3000, 'x');
	BRN_ZLOG(Debugger::Level_INFO, "%1%", big.c_str());
	ASSERT_EQ(log.lines().size(), 1u);
	EXPECT_EQ(log.lines()[0].msg, std::string(1023, 'x'));
}

// Counts how often the formatter reads it.
struct CountedText
{
	// Points to a counter outside, so the const conversion can raise it and reads through a copy
	// of this object still count.
	int* nbr_reads_ptr;
	operator char const*() const
	{
		++*nbr_reads_ptr;
		return "text";
	}
};

// A line that goes nowhere costs no formatting: quiet notices at start-up
// would otherwise format every argument for nothing.
TEST(LogMsg, a_dropped_level_is_never_formatted)
{
	struct Case
	{
		Debugger::Level level;
		bool verbose_flag;
		int nbr_reads;
	};
	const Case case_arr [] = {
		{ Debugger::Level_INFO,    false, 0 },
		{ Debugger::Level_DEBUG,   false, 0 },
		{ Debugger::Level_WARNING, false, 1 },
		{ Debugger::Level_ERROR,   false, 1 },
		{ Debugger::Level_INFO,    true,  1 },
		{ Debugger::Level_DEBUG,   true,  1 },
	};
	for (Case const& c : case_arr)
	{
		plx_test::LogCapture log;
		brn::zlog::LogMgr::set_verbose(c.verbose_flag);
		int nbr_reads = 0;
		BRN_ZLOG(c.level, "%1%", CountedText { &nbr_reads });
		EXPECT_EQ(nbr_reads, c.nbr_reads) << c.level << " " << c.verbose_flag;
		// One read goes with one line, so the same number serves both checks: 0 for a quiet INFO,
		// 1 for INFO in verbose mode.
		EXPECT_EQ(log.lines().size(), size_t(c.nbr_reads)) << c.level << " " << c.verbose_flag;
	}
}

}  // namespace
