/*
 * Checks colour construction and equality, the byte order conversion between the two pixel
 * structs, and the bitmap and cropper operations built on them. Bitmap cases write pixels through
 * b(x, y) and read results by coordinate, by linear index or through the transparency query. The
 * cropper cases configure a Cropper with set(), then let process() size and fill an empty
 * destination from a three-pixel source.
 */
#include "brn/zwin/Bitmap.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/Cropper.h"
#include "brn/zwin/PixArgbBE.h"
#include "brn/zwin/PixArgbLE.h"

#include <gtest/gtest.h>

#include <cstring>

using brn::zwin::Bitmap;
using brn::zwin::Color;
using brn::zwin::Cropper;
using brn::zwin::PixArgbBE;
using brn::zwin::PixArgbLE;

TEST(ColorTest, ConstructorsAndTransparentEquality)
{
	EXPECT_EQ(Color(0, 255, 0, 0), Color());
	Color const grey(0.5f, 0.2f);
	EXPECT_EQ(grey._a, 0.5f);
	EXPECT_EQ(grey._r, 0.2f);
	EXPECT_EQ(grey._b, 0.2f);
	// EXPECT_EQ compares floats exactly, so the expected value repeats the multiplication by
	// 0.003921569f instead of assuming the product rounds to 1.0f.
	EXPECT_EQ(Color(255, 0, 0, 0)._a, 0.003921569f * 255);
	EXPECT_EQ(Color(0.1f, 0.2f, 0.3f)._a, 1.0f);
	EXPECT_NE(Color(1.0f, 1.0f, 0.0f, 0.0f), Color(1.0f, 1.0f, 0.0f, 0.001f));
	// Only this side's alpha decides the transparent rule.
	EXPECT_NE(Color(0.5f, 0.0f, 0.0f, 0.0f), Color(0.0f, 0.0f, 0.0f, 0.0f));
	Color const mid = Color::interpolate(Color(0.0f, 0.0f, 0.0f, 0.0f), Color(1.0f, 1.0f, 0.5f, 0.0f), 0.5f);
	EXPECT_FLOAT_EQ(mid._a, 0.5f);
	EXPECT_FLOAT_EQ(mid._g, 0.25f);
}

TEST(PixelTest, BigEndianToLittleEndianReversesTheBytes)
{
	PixArgbBE be;
	be._a = 1;
	be._r = 2;
	be._g = 3;
	be._b = 4;
	PixArgbLE le;
	le = be;
	unsigned char bytes [4];
	std::memcpy(bytes, &le, 4);
	EXPECT_EQ(bytes [0], 4);
	EXPECT_EQ(bytes [1], 3);
	EXPECT_EQ(bytes [2], 2);
	EXPECT_EQ(bytes [3], 1);
}

TEST(BitmapTest, PremultiplyDividesBy256)
{
	struct Case { PixArgbLE in; PixArgbLE out; };
	// Products are divided by 256 and truncated while alpha is kept: 255 * 255 / 256 gives 254,
	// and 128 * 255 / 256 gives 127.
	Case const cases [] = {
		{ PixArgbLE(255, 255, 128, 0), PixArgbLE(255, 254, 127, 0) },
		{ PixArgbLE(0, 255, 255, 255), PixArgbLE(0, 0, 0, 0) },
		{ PixArgbLE(128, 255, 2, 100), PixArgbLE(128, 127, 1, 50) },
	};
	Bitmap b;
	b.resize(3, 1);
	for (int i = 0; i < 3; ++i)
	{
		b(i, 0) = cases [i].in;
	}
	b.premultiply();
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(b[i], cases [i].out) << i;
	}
}

TEST(BitmapTest, TransparencyResizeAndClear)
{
	Bitmap b;
	EXPECT_TRUE(b.is_fully_transparent());
	b.resize(4, 3);
	EXPECT_TRUE(b.is_fully_transparent());
	b(1, 1) = PixArgbLE(0, 255, 255, 255);
	EXPECT_TRUE(b.is_fully_transparent());
	b(2, 2) = PixArgbLE(1, 0, 0, 0);
	EXPECT_FALSE(b.is_fully_transparent());
	b.clear_rect(1, 1, 3, 2);
	EXPECT_TRUE(b.is_fully_transparent());
	b(3, 2) = PixArgbLE(9, 9, 9, 9);
	b.clear_rect(0, 0, 4, 0);
	EXPECT_EQ(b(3, 2)._a, 9);
	// Resizing to the unchanged size still wipes the pixels, here the one left at (3, 2).
	b.resize(4, 3);
	EXPECT_TRUE(b.is_fully_transparent());
	EXPECT_EQ(b.get_width(), 4u);
}

TEST(CropperTest, PartsOutsideTheSourceStayTransparent)
{
	Bitmap src;
	src.resize(3, 1);
	for (int i = 0; i < 3; ++i)
	{
		src(i, 0) = PixArgbLE(255, uint8_t(10 + i), 0, 0);
	}
	struct Case { int x; int y; unsigned w; unsigned h; int expect [4]; };
	// Red of each destination pixel, -1 for transparent.
	Case const cases [] = {
		{ -2, 0, 4, 1, { -1, -1, 10, 11 } },
		{ 1, 0, 4, 1, { 11, 12, -1, -1 } },
		{ 5, 0, 2, 1, { -1, -1 } },
		{ 0, -1, 1, 2, { -1, 10 } },
		{ -2000000000, 0, 2, 1, { -1, -1 } },
	};
	// Destination pixel i shows source column x + i: with x = -2 and width 4, columns -2 and -1
	// miss the source and the last two pixels get reds 10 and 11.
	for (auto const& c : cases)
	{
		Cropper crop;
		crop.set(c.x, c.y, c.w, c.h);
		Bitmap dst;
		crop.process(dst, src);
		ASSERT_EQ(dst.get_width(), c.w);
		ASSERT_EQ(dst.get_height(), c.h);
		for (unsigned i = 0; i < c.w * c.h; ++i)
		{
			PixArgbLE const p = dst[i];
			EXPECT_EQ((p._a == 0) ? -1 : int(p._r), c.expect [i]) << c.x << " " << i;
		}
	}
}
