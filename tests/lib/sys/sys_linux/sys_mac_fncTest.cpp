#include "sys/sys_linux/sys_mac_fnc.h"

#include <gtest/gtest.h>

#include <string>

TEST(SysMacFnc, center_rect_moves_a_rectangle_from_the_origin_to_the_middle)
{
	struct Case { sys::Rect rect; sys::Rect bounds; sys::Rect expected; };
	const Case cases[] = {
		{ { 0, 0, 100, 200 }, { 0, 0, 600, 800 }, { 250, 300, 350, 500 } },
		// Odd sums: halves round down.
		{ { 0, 0, 11, 21 }, { 0, 0, 101, 201 }, { 45, 90, 56, 111 } },
		// Negative halves round toward minus infinity, not toward zero.
		{ { 0, 0, 10, 20 }, { -11, -21, 0, 0 }, { -11, -21, -1, -1 } },
		// The size is read from bottom and right: an offset rectangle lands off centre.
		{ { 10, 10, 20, 20 }, { 0, 0, 100, 100 }, { 50, 50, 60, 60 } },
	};
	for (auto const& c : cases)
	{
		sys::Rect rect = c.rect;
		sys::center_rect(rect, c.bounds);
		EXPECT_EQ(c.expected.top, rect.top);
		EXPECT_EQ(c.expected.left, rect.left);
		EXPECT_EQ(c.expected.bottom, rect.bottom);
		EXPECT_EQ(c.expected.right, rect.right);
	}
}

TEST(SysMacFnc, names_become_one_unit_per_byte)
{
	const sys::HFSUniStr255 uni = sys::string_to_HFSUniStr255("d\xE9");
	EXPECT_EQ(2, uni.length);
	EXPECT_EQ(0x64, uni.unicode [0]);
	EXPECT_EQ(0xE9, uni.unicode [1]);

	EXPECT_EQ(0, sys::string_to_HFSUniStr255("").length);

	// The record holds 255 units: longer names are cut.
	const sys::HFSUniStr255 longest = sys::string_to_HFSUniStr255(std::string(300, 'x'));
	EXPECT_EQ(255, longest.length);
	EXPECT_EQ('x', longest.unicode [254]);
}
