/*
 * Checks how a transform moves points, sizes and rectangles, forwards and backwards, with and
 * without rounding.
 */
#include "brn/zgeo/AffineTransform.h"
#include "brn/zgeo/Rect.h"

#include <gtest/gtest.h>

using brn::zgeo::AffineTransform;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;

TEST(AffineTransformTest, FreshTransformLeavesPointsAloneEvenWhenRounding)
{
	// Even with rounding requested, 1.4 stays 1.4: a transform without a translation does not
	// touch the point.
	AffineTransform const t;
	Point p(1.4f, 2.6f);
	t.apply(p, true);
	EXPECT_EQ(p, Point(1.4f, 2.6f));
	t.apply_inverse(p, true);
	EXPECT_EQ(p, Point(1.4f, 2.6f));
}

TEST(AffineTransformTest, ForwardTranslationAndRounding)
{
	AffineTransform t;
	t.translate(2.4f, 0);
	Point p(1, 1);
	t.apply(p, true);
	// 1 + 2.4 is 3.4, which rounds to 3.
	EXPECT_EQ(p, Point(3, 1));
	Point q(1, 1);
	t.apply(q, false);
	EXPECT_FLOAT_EQ(q._x, 3.4f);
	t.apply_inverse(q, false);
	EXPECT_FLOAT_EQ(q._x, 1);

	float ox = 0;
	float oy = 0;
	// This form hands back the translation from before, (2.4, 0), and then adds (5, 6). Passing
	// the saved pair to override_translate restores it.
	t.translate(ox, oy, 5, 6);
	EXPECT_FLOAT_EQ(ox, 2.4f);
	EXPECT_FLOAT_EQ(t.get_ty(), 6);
	t.override_translate(ox, oy);
	EXPECT_FLOAT_EQ(t.get_tx(), 2.4f);
	EXPECT_FLOAT_EQ(t.get_ty(), 0);
	EXPECT_TRUE(t.is_translation_hint());
}

TEST(AffineTransformTest, BackwardTranslationGoesTheOtherWay)
{
	// A backward transform stores the negated offset and subtracts it when applied: 10 - (-5) is
	// 15.
	AffineTransform t(true);
	t.translate(5, 5);
	EXPECT_FLOAT_EQ(t.get_tx(), -5);
	Point p(10, 10);
	t.apply(p, false);
	EXPECT_EQ(p, Point(15, 15));
	t.apply_inverse(p, false);
	EXPECT_EQ(p, Point(10, 10));
}

TEST(AffineTransformTest, SizesAndRectangles)
{
	AffineTransform t;
	Size s(2.4f, 3.6f);
	t.translate(1, 1);
	t.apply(s, true);
	// The translation hint keeps sizes as they are, unrounded.
	EXPECT_FLOAT_EQ(s._width, 2.4f);

	Rect r(0, 0, -4, 2);
	// A negative width is turned round: x 0 with width -4 becomes x -4 with width 4.
	AffineTransform().apply(r, true);
	EXPECT_FALSE(r != Rect(-4, 0, 4, 2));
	Rect moved(1, 2, 3, 4);
	t.apply(moved, false);
	EXPECT_FALSE(moved != Rect(2, 3, 3, 4));
}
