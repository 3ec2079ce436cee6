/*
 * Checks the text form, parsing, order and generation of Guid. Parsing overwrites bytes from the
 * front, one per pair of digits, and leaves the rest, so tests that start from a known or zero
 * Guid can see which bytes were reached.
 */
#include "brn/sys/Guid.h"

#include <gtest/gtest.h>

#include <set>

using brn::sys::Guid;

namespace
{

Guid make_counting_guid()
{
	const unsigned char bytes[16] = {
		0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
		0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07
	};
	return Guid(bytes);
}

}  // namespace

TEST(GuidTest, DefaultGuidPrintsAsZeroDigitsInBothLayouts)
{
	const Guid g;
	EXPECT_EQ(std::string(32, '0'), g.to_string(true, false));
	EXPECT_EQ("00000000-0000-0000-0000-000000000000", g.to_string(true, true));
}

TEST(GuidTest, PrintsBytesInOrderWithCaseAndDashGroups)
{
	const Guid g = make_counting_guid();
	EXPECT_EQ("0123456789abcdef0001020304050607", g.to_string(false, false));
	EXPECT_EQ("0123456789ABCDEF0001020304050607", g.to_string(true, false));
	EXPECT_EQ("01234567-89ab-cdef-0001-020304050607", g.to_string(false, true));
	EXPECT_EQ("01234567-89AB-CDEF-0001-020304050607", g.to_string(true, true));
}

TEST(GuidTest, EveryPrintedFormParsesBackToAnEqualGuid)
{
	Guid src;
	src.generate();
	for (const bool upper : { false, true })
	{
		for (const bool dashes : { false, true })
		{
			Guid back;
			back.from_string(src.to_string(upper, dashes));
			EXPECT_EQ(src, back) << "upper " << upper << " dashes " << dashes;
			EXPECT_FALSE(src != back);
		}
	}
}

TEST(GuidTest, ParseKeepsUnreachedBytesAndBoundsLongInput)
{
	Guid g = make_counting_guid();
	// The dash is skipped and both cases are read: b[0] = 0xFF, b[1] = 0xEE.
	g.from_string("ff-EE");
	unsigned char b[16];
	g.get_bytes(b);
	EXPECT_EQ(0xFF, b[0]);
	EXPECT_EQ(0xEE, b[1]);
	EXPECT_EQ(0x45, b[2]);  // untouched
	EXPECT_EQ(0x07, b[15]);

	// An odd last digit is dropped; more than 16 pairs never write past the GUID.
	g.from_string("aab");
	g.get_bytes(b);
	EXPECT_EQ(0xAA, b[0]);
	EXPECT_EQ(0xEE, b[1]);

	Guid big;
	// 44 digits make 22 pairs; the first 16 fill the Guid and the "ffff" is left out.
	big.from_string(std::string(40, '1') + "ffff");
	EXPECT_EQ(std::string(32, '1'), big.to_string(true, false));
}

TEST(GuidTest, NonHexCharactersYieldZeroNibblesWithoutShiftingPairs)
{
	Guid g;
	// The pairs are "zz", "1x" and a lone "3": a bad character counts as digit 0 but holds its
	// place, so the bytes are 0x00 and 0x10.
	g.from_string("zz1x3");
	unsigned char b[16];
	g.get_bytes(b);
	EXPECT_EQ(0x00, b[0]);
	EXPECT_EQ(0x10, b[1]);
}

TEST(GuidTest, OrderIsByteWiseWithTheFirstByteWeighingMost)
{
	unsigned char a_b[16] = {};
	unsigned char b_b[16] = {};
	b_b[15] = 1;
	EXPECT_LT(Guid(a_b), Guid(b_b));
	EXPECT_FALSE(Guid(b_b) < Guid(a_b));
	EXPECT_NE(Guid(a_b), Guid(b_b));

	a_b[0] = 0x80;  // unsigned: 0x80 is above 0x01
	b_b[0] = 0x01;
	// The last byte now favours b_b, yet the first one decides.
	b_b[15] = 0xFF;
	EXPECT_LT(Guid(b_b), Guid(a_b));
}

TEST(GuidTest, GeneratedGuidsDifferAndAreRandomUuids)
{
	std::set<std::string> seen;
	for (int i = 0; i < 64; ++i)
	{
		Guid g;
		g.generate();
		EXPECT_NE(Guid(), g);
		// The high half of byte 6 is the UUID version, 4 for random; the top two bits of byte 8,
		// binary 10, are the variant.
		EXPECT_EQ(0x40, g.use_bytes()[6] & 0xF0);
		EXPECT_EQ(0x80, g.use_bytes()[8] & 0xC0);
		EXPECT_TRUE(seen.insert(g.to_string(true, false)).second);
	}
}
