/*
 * Checks that a flag word built from four booleans reads back through the matching queries, and
 * that a copied descriptor returns the values its source was built with.
 */
#include "brn/util/FileDescriptor.h"

#include <gtest/gtest.h>

using brn::util::FileDescriptor;

TEST(FileDescriptorTest, FlagWordHasOneBitPerFlag)
{
	struct Case
	{
		bool dir, ro, hidden, sys;
		long word;
	};
	const Case cases[] = {
		{ false, false, false, false, 0x0 },
		{ true,  false, false, false, 0x1 },
		{ false, true,  false, false, 0x2 },
		{ false, false, true,  false, 0x4 },
		{ false, false, false, true,  0x8 },
		{ true,  true,  true,  true,  0xF },
		{ true,  false, true,  false, 0x5 },
	};
	for (auto const& c : cases)
	{
		// Each flag has its own bit, so the words add up: directory 1 plus hidden 4 gives 0x5, and
		// all four give 0xF.
		const long word = FileDescriptor::make_flags(c.dir, c.ro, c.hidden, c.sys);
		EXPECT_EQ(c.word, word);
		const FileDescriptor fd("n", brn::sys::UtcTime(), brn::sys::UtcTime(), 0, word);
		EXPECT_EQ(c.dir, fd.is_directory());
		EXPECT_EQ(c.ro, fd.is_read_only());
		EXPECT_EQ(c.hidden, fd.is_hidden());
		EXPECT_EQ(c.sys, fd.is_system());
	}
}

TEST(FileDescriptorTest, CopyKeepsEveryMember)
{
	brn::sys::UtcTime created;
	created.set(1000);
	brn::sys::UtcTime modified;
	modified.set(2000);
	// The length needs more than 32 bits, so a narrowing copy would show. The word 0x6 is 2 + 4:
	// read-only and hidden, neither directory nor system.
	const FileDescriptor src("name.wav", created, modified, 1LL << 40, 0x6);
	const FileDescriptor copy(src);
	EXPECT_EQ("name.wav", copy.get_name());
	EXPECT_EQ(1000, copy.get_creation_date().get());
	EXPECT_EQ(2000, copy.get_modification_date().get());
	EXPECT_EQ(1LL << 40, copy.get_length());
	EXPECT_FALSE(copy.is_directory());
	EXPECT_TRUE(copy.is_read_only());
	EXPECT_TRUE(copy.is_hidden());
	EXPECT_FALSE(copy.is_system());
}
