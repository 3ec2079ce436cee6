/*
 * Checks an output stream that writes big-endian values into a caller's fixed block and drops what
 * does not fit, raising an overflow flag.
 */
#include "brn/util/BinaryStreamOutputMem.h"

#include <gtest/gtest.h>

#include <vector>

TEST(BinaryStreamOutputMem, writes_big_endian_into_the_block)
{
	std::vector<unsigned char> buf(8, 0xEE);
	brn::util::BinaryStreamOutputMem out(buf.data(), buf.size());
	out.write(static_cast<unsigned short>(0x0102));
	out.write(-2.0f);
	EXPECT_EQ(6u, out.size());
	EXPECT_FALSE(out.is_overflowed());
	EXPECT_EQ((std::vector<unsigned char>{ 1, 2, 0xC0, 0, 0, 0, 0xEE, 0xEE }), buf);

	out.overwrite(static_cast<unsigned short>(0x0304), 0);
	EXPECT_EQ(3, buf[0]);
	EXPECT_FALSE(out.is_overflowed());
}

TEST(BinaryStreamOutputMem, bytes_past_the_capacity_are_dropped_and_reported)
{
	std::vector<unsigned char> buf(6, 0xEE);
	// Capacity 3 of a 6-byte block: nothing may land past the first 3 bytes.
	brn::util::BinaryStreamOutputMem out(buf.data(), 3);
	out.write(static_cast<unsigned short>(0x0102));
	// One byte is still free, but the four-byte value is dropped whole, so the third byte keeps
	// its 0xEE.
	out.write(0x0A0B0C0Du);
	EXPECT_TRUE(out.is_overflowed());
	EXPECT_EQ((std::vector<unsigned char>{ 1, 2, 0xEE, 0xEE, 0xEE, 0xEE }), buf);

	// Offset 1 plus 4 bytes exceeds the capacity of 3, so nothing changes.
	out.overwrite(0x01020304u, 1);
	EXPECT_EQ((std::vector<unsigned char>{ 1, 2, 0xEE, 0xEE, 0xEE, 0xEE }), buf);

	// Resets the position and the flag, and the next write lands at the start again.
	out.clear();
	EXPECT_FALSE(out.is_overflowed());
	const unsigned char front[] = { 9 };
	out.write(front, 1);
	out.write_front(front, 1);
	EXPECT_EQ((std::vector<unsigned char>{ 9, 9, 0xEE, 0xEE, 0xEE, 0xEE }), buf);
}
