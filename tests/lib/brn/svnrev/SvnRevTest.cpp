/*
 * Checks how a revision keyword is turned into a number and a text, first for the built-in one and
 * then for given strings. Anything malformed must yield false, -1 and "error".
 */
#include "brn/svnrev/SvnRev.h"

#include <gtest/gtest.h>

using brn::svnrev::SvnRev;

TEST(SvnRevTest, BuildRevisionComesFromTheKeyword)
{
	SvnRev const& rev = SvnRev::use_instance();
	EXPECT_EQ(68658L, rev.get_rev_nbr());
	EXPECT_EQ("68658", rev.get_rev_nbr_str());
}

TEST(SvnRevTest, KeywordTexts)
{
	struct Case
	{
		char const* text;
		long nbr;
		char const* str;
	};
	const Case cases[] = {
		{ "$Revision: 12 $", 12, "12" },
		{ "$Revision:   007   $", 7, "7" },
		{ "$Revision$", -1, "error" },          // never expanded
		{ "$Revision: abc $", -1, "error" },
		{ "$Revision: 12", -1, "error" },       // closing word missing
		{ "", -1, "error" },
		{ nullptr, -1, "error" },
	};
	for (auto const& c : cases)
	{
		// Start values that no case expects, so an output left untouched by a failed parse is
		// noticed.
		long nbr = 99;
		std::string str = "x";
		const bool ok = SvnRev::parse_keyword(c.text, nbr, str);
		EXPECT_EQ(c.nbr >= 0, ok) << (c.text ? c.text : "null");
		EXPECT_EQ(c.nbr, nbr) << (c.text ? c.text : "null");
		EXPECT_EQ(c.str, str) << (c.text ? c.text : "null");
	}
}
