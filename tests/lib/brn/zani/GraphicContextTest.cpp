/*
 * Checks the state stack and coordinate mapping of a drawing context, then the helper that turns
 * images, sprung images and labels into quads, grids and points. The tests set up _ctx where
 * needed and read a computed result, or let the helper draw and inspect the calls recorded by
 * _target. The last test covers the per-engine cell pools, which do not involve the context.
 */
#include "brn/zani/CachePool.h"
#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zwin/opengl/SprungImage.h"

#include "lib/brn/zwin/RecordingContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

using brn::zani::GraphicContext;
using brn::zani::PrimitiveHelper;
using brn::zgeo::Point;
using brn::zgeo::Rect;

namespace
{

class GraphicContextTest : public ::testing::Test
{
protected:
	// Declared before _ctx, which is constructed from it: members are initialised in declaration
	// order.
	plx_test::RecordingContext _target;
	GraphicContext _ctx { _target };
};

void expect_point(Point const& expected, Point const& actual, char const* what, float tol = 1e-4f)
{
	EXPECT_NEAR(expected._x, actual._x, tol) << what;
	EXPECT_NEAR(expected._y, actual._y, tol) << what;
}

}  // namespace

TEST_F(GraphicContextTest, SaveTwiceRestoreTwiceReturnsTransformMarksAndAspects)
{
	// Two saves give three levels: x is 1, then 1 + 10 = 11, then whatever the override makes of
	// it. A restore must bring back transform, marks and aspects together.
	_ctx.translate(1, 2);
	_ctx.mark(&typeid(int), 1);
	_ctx.save();
	_ctx.translate(10, 10);
	_ctx.mark(&typeid(float), 2);
	// Pushed after the first save, so it is the second restore that has to remove it.
	_ctx.use_aspect_stack().push(&typeid(float), nullptr);
	_ctx.save();
	_ctx.override_translate(-5, -5);
	_ctx.mark(&typeid(double), 3);
	EXPECT_EQ(3u, _ctx.get_mark_stack().get_marks().size());
	_ctx.restore();
	EXPECT_EQ(11.f, _ctx.get_transform().get_tx());
	EXPECT_EQ(2u, _ctx.get_mark_stack().get_marks().size());
	_ctx.restore();
	EXPECT_EQ(1.f, _ctx.get_transform().get_tx());
	EXPECT_EQ(2.f, _ctx.get_transform().get_ty());
	EXPECT_EQ(1u, _ctx.get_mark_stack().get_marks().size());
	EXPECT_TRUE(_ctx.use_aspect_stack().get_entries().empty());
}

TEST_F(GraphicContextTest, RestoreNeverPopsTheBottomState)
{
	_ctx.translate(3, 4);
	// Nothing was saved, so both calls must leave the bottom state in place, still usable: 3 + 1 =
	// 4 below.
	_ctx.restore();
	_ctx.restore();
	EXPECT_EQ(1u, _ctx.get_depth());
	EXPECT_EQ(3.f, _ctx.get_transform().get_tx());
	_ctx.translate(1, 1);
	EXPECT_EQ(4.f, _ctx.get_transform().get_tx());
}

TEST_F(GraphicContextTest, HintRoundsOnlyThroughATranslatedTransform)
{
	Point p(1.3f, 2.6f);
	_ctx.apply(p, true);
	expect_point(Point(1.3f, 2.6f), p, "identity");
	// Now the hint has an effect: 1.3 + 0.5 = 1.8 rounds to 2, and 2.6 + 0 to 3.
	_ctx.translate(0.5f, 0);
	Point q(1.3f, 2.6f);
	_ctx.apply(q, true);
	expect_point(Point(2, 3), q, "translated");
	float w = 0;
	float h = 0;
	_ctx.get_inv_px(w, h);
	EXPECT_EQ(1.f, w);
	EXPECT_EQ(1.f, h);
}

TEST(GraphicStateTest, FastInverseSquareRoot)
{
	EXPECT_EQ(1.f, brn::zani::GraphicState::fast_inv_sqrt(1.f));
	for (float s : { 0.25f, 2.f, 4.f, 100.f })
	{
		// The tolerance is relative: for 0.25 the result is 2 and may be off by 0.004, for 100 it
		// is 0.1 and may be off by 0.0002.
		EXPECT_NEAR(1 / std::sqrt(s), brn::zani::GraphicState::fast_inv_sqrt(s), 2e-3f / std::sqrt(s)) << s;
	}
}

TEST_F(GraphicContextTest, ImageQuadsTransformedAndAtNativeSize)
{
	_ctx.translate(10.5f, 20);
	const brn::zgeo::Quad t = PrimitiveHelper::compute_image_quad(_ctx, 4, 3, Point(1, 1), true, false);
	expect_point(Point(11.5f, 21), t [0], "transformed p0");
	expect_point(Point(15.5f, 24), t [2], "transformed p2");
	// The first corner rounds from 11.5 to 12 and the native size is added from there, so the
	// width stays exactly 4.
	const brn::zgeo::Quad n = PrimitiveHelper::compute_image_quad(_ctx, 4, 3, Point(1, 1), false, true);
	expect_point(Point(12, 21), n [0], "native hinted p0");
	expect_point(Point(16, 21), n [1], "native hinted p1");
	expect_point(Point(16, 24), n [2], "native hinted p2");
	expect_point(Point(12, 24), n [3], "native hinted p3");
	EXPECT_EQ(1u, _ctx.get_depth());
}

TEST_F(GraphicContextTest, SprungGridScaledAndAtNativeSize)
{
	Point g [4] [4];
	_ctx.translate(100, 200);
	const Rect r(10, 20, 50, 40);
	for (bool scaled : { true, false })
	{
		// At native size the inner points step along unit vectors from the
		// fast inverse square root: close, not exact.
		const float tol = scaled ? 1e-4f : 0.05f;
		// Indexed [column] [row]. With left 5, right 7, top 3 and bottom 4, the inner columns lie
		// at 110 + 5 = 115 and 160 - 7 = 153, the inner rows at 220 + 3 = 223 and 260 - 4 = 256.
		PrimitiveHelper::compute_sprung_grid(g, _ctx, r, 5, 7, 3, 4, scaled, true);
		expect_point(Point(110, 220), g [0] [0], "P00");
		expect_point(Point(160, 260), g [3] [3], "P33");
		expect_point(Point(115, 220), g [1] [0], "P10", tol);
		expect_point(Point(153, 220), g [2] [0], "P20", tol);
		expect_point(Point(115, 223), g [1] [1], "P11", tol);
		expect_point(Point(153, 256), g [2] [2], "P22", tol);
		expect_point(Point(110, 256), g [0] [2], "P02", tol);
	}
	// Narrower than both columns: the middle columns cross, unclamped.
	PrimitiveHelper::compute_sprung_grid(g, _ctx, Rect(0, 0, 8, 10), 5, 7, 3, 4, true, false);
	// Column 1 sits at 5, column 2 at 8 - 7 = 1.
	EXPECT_LT(g [2] [0]._x, g [1] [0]._x);
	EXPECT_EQ(1u, _ctx.get_depth());
}

TEST_F(GraphicContextTest, SprungImageDrawsNineSlicesInRowOrderAndNothingWhenEmpty)
{
	brn::zwin::SprungImage image;
	const uint32_t cols [3] = { 2, 4, 2 };
	const uint32_t rows [3] = { 3, 4, 3 };
	image.set_sizes(cols, rows);
	for (int row = 0; row < 3; ++row)
	{
		for (int col = 0; col < 3; ++col)
		{
			image.set_part(col, row, plx_test::make_fake_image(cols [col], rows [row], 0, 0));
		}
	}
	PrimitiveHelper::display(_ctx, image, Rect(5, 5, 0, 10), true, false);
	EXPECT_TRUE(_target.draws().empty());
	PrimitiveHelper::display(_ctx, image, Rect(0, 0, 20, 30), true, false);
	const auto draws = _target.draws();
	ASSERT_EQ(9u, draws.size());
	EXPECT_EQ(&image(0, 0), draws [0].image_ptr);
	EXPECT_EQ(&image(2, 0), draws [2].image_ptr);
	EXPECT_EQ(&image(0, 1), draws [3].image_ptr);
	// Borders keep their native size: the right column starts at 20 - 2 = 18, the bottom row at 30
	// - 3 = 27.
	EXPECT_EQ(18.f, draws [2].dst._origin._x);
	EXPECT_EQ(27.f, draws [8].dst._origin._y);
}

TEST_F(GraphicContextTest, ImageIntoARectangle)
{
	const brn::zwin::Image image = plx_test::make_fake_image(4, 4, 0, 0);
	_ctx.translate(2, 3);
	PrimitiveHelper::display(_ctx, image, Rect(1, 1, 10, 6), false);
	const auto draws = _target.draws();
	ASSERT_EQ(1u, draws.size());
	EXPECT_EQ(3.f, draws [0].dst._origin._x);
	EXPECT_EQ(4.f, draws [0].dst._origin._y);
	EXPECT_EQ(10.f, draws [0].dst._size._width);
	EXPECT_EQ(6.f, draws [0].dst._size._height);
}

TEST_F(GraphicContextTest, LabelPointAlignsOnWholePixels)
{
	// Typographic bounds: origin (0, -8), 11 pixels wide.
	const Rect bounds(0, -8, 11, 10);
	struct Case { float align; float x; };
	// x is 20 - align * 11, rounded: 0.5 gives 14.5, hence 15. y is 30 - 8 = 22 for each
	// alignment.
	const Case cases [] = { { 0.f, 20.f }, { 0.5f, 15.f }, { 1.f, 9.f } };
	for (Case const& c : cases)
	{
		const Point p = PrimitiveHelper::compute_label_point(_ctx, bounds, Point(20, 30), c.align);
		EXPECT_EQ(c.x, p._x) << c.align;
		EXPECT_EQ(22.f, p._y) << c.align;
	}
}

TEST(CachePoolTest, ReleaseEmptiesTheEnginesPoolsAndIgnoresUnknownEngines)
{
	brn::zani::CachePool& pool = brn::zani::CachePool::use_instance();
	alignas(16) unsigned char a [16] = {};
	alignas(16) unsigned char b [16] = {};
	// Engines only serve as keys here.
	auto& engine_a = *reinterpret_cast<brn::zwin::OpenGLEngine*>(a);
	auto& engine_b = *reinterpret_cast<brn::zwin::OpenGLEngine*>(b);
	pool.release(engine_b);
	EXPECT_FALSE(pool.has_engine(engine_b));
	auto& arr = pool.use_pools(engine_a);
	ASSERT_NE(nullptr, arr [3].take_cell());
	EXPECT_EQ(1, arr [3].get_nbr_zones());
	// The cell taken above was not given back, so the release has to drop a zone still in use.
	pool.release(engine_a);
	EXPECT_EQ(0, arr [3].get_nbr_zones());
	EXPECT_EQ(0, arr [3].get_nbr_free_cells());
}
