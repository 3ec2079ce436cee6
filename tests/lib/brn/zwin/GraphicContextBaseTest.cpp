/*
 * Checks what a graphic context decides before it hands a drawing to its hook: whether anything is
 * visible, with which colour, at which place and in how many pieces. RecordingContext stores an
 * entry for the state update and for each drawing, so the tests read the outcome from its calls,
 * or from draws() for the drawings alone. The tests go from the alpha and clip gates through clip,
 * translation and saved states to images that repeat or are cut into nine parts. Where a context
 * is reused, its calls are cleared before the next group is counted.
 */
#include "RecordingContext.h"

#include "brn/zwin/opengl/SprungImage.h"

#include <gtest/gtest.h>

#include <vector>

using brn::zgeo::Path;
using brn::zgeo::Point;
using brn::zgeo::Quad;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::Color;
using brn::zwin::GraphicContextBase;
using brn::zwin::Image;
using brn::zwin::SprungImage;
using plx_test::RecordingContext;
using plx_test::make_fake_image;

namespace
{

bool same(Rect const& a, Rect const& b)
{
	return !(a != b);
}

std::vector<Rect> dsts(RecordingContext const& gc)
{
	std::vector<Rect> res;
	for (auto const& c : gc.draws())
	{
		res.push_back(c.dst);
	}
	return res;
}

// The size check returns from this helper when it fails, so the loop never indexes past the
// shorter list; the calling test still goes on with its next case.
void expect_rects(std::vector<Rect> const& got, std::vector<Rect> const& want)
{
	ASSERT_EQ(got.size(), want.size());
	for (size_t i = 0; i < got.size(); ++i)
	{
		EXPECT_TRUE(same(got [i], want [i])) << i << ": " << got [i]._origin._x << "," << got [i]._origin._y
			<< " " << got [i]._size._width << "x" << got [i]._size._height;
	}
}

}  // namespace

TEST(GraphicContextBaseTest, GateOnAlphaAndColourUnderAlpha)
{
	struct Case { float alpha; bool drawn; float drawn_alpha; };
	// The alpha drawn is the colour's times the state's: 0.8 x 0.5 = 0.4. At 0.997 the full 0.8 is
	// expected and not 0.7976, so a state alpha this close to 1 counts as opaque. The minimum
	// itself draws nothing: the state's alpha must lie above it.
	Case const cases [] = {
		{ GraphicContextBase::_min_alpha, false, 0 },
		{ 0.0f, false, 0 },
		{ 0.5f, true, 0.4f },
		{ 0.997f, true, 0.8f },
		{ 1.0f, true, 0.8f },
	};
	for (auto const& c : cases)
	{
		RecordingContext gc;
		gc.set_fill_color(Color(0.8f, 1.0f, 0.0f, 0.0f));
		gc.set_alpha(c.alpha);
		gc.fill(Rect(1, 1, 5, 5));
		auto const d = gc.draws();
		ASSERT_EQ(d.size(), c.drawn ? 1u : 0u) << c.alpha;
		if (c.drawn)
		{
			EXPECT_FLOAT_EQ(d [0].color._a, c.drawn_alpha) << c.alpha;
			// The hook's call follows its update.
			EXPECT_EQ(gc.calls.size(), 2u);
			EXPECT_EQ(gc.calls [0].kind, "update");
		}
	}
}

TEST(GraphicContextBaseTest, GateNeedsAPositiveSnappedIntersection)
{
	RecordingContext gc;
	// For the gate, the left edge at 5.5 counts as 5. A rectangle ending at 5 therefore only
	// touches the clip, while one from 5.2 to 5.5 is widened to 5 to 6 and overlaps it.
	gc.set_clip_rect(Rect(5.5f, 0, 10, 10));
	struct Case { Rect r; bool drawn; };
	Case const cases [] = {
		{ Rect(6, 1, 0, 3), false },        // zero width
		{ Rect(0, 1, 5, 3), false },        // snapped bounds end where the clip begins
		{ Rect(5.2f, 5, 0.3f, 3), true },   // tested as (5, 5, 1, 3)
		{ Rect(16, 1, 5, 3), false },
	};
	for (auto const& c : cases)
	{
		gc.calls.clear();
		gc.fill(c.r);
		auto const d = gc.draws();
		ASSERT_EQ(d.size(), c.drawn ? 1u : 0u) << c.r._origin._x;
		if (c.drawn)
		{
			// Snapping serves the test for visibility alone; the hook gets the rectangle with its
			// fractions as passed in.
			EXPECT_TRUE(same(d [0].dst, c.r));
		}
	}
	// Paths gate on their widened box; quads that are rectangles become rectangles.
	gc.calls.clear();
	// The points span x from 4 to 4.9, which even snapped would end at 5, where the clip starts.
	// It is the widening for the stroke that makes the path visible.
	gc.stroke(Path({ Point(4, 1), Point(4.9f, 3) }));
	gc.fill(Quad(Rect(6, 1, 2, 2)));
	gc.fill(Quad(Point(6, 1), Point(9, 1), Point(10, 4), Point(6, 3)));
	auto const d = gc.draws();
	ASSERT_EQ(d.size(), 3u);
	EXPECT_EQ(d [0].kind, "stroke");
	EXPECT_EQ(d [1].kind, "fill");
	EXPECT_EQ(d [2].kind, "fillquad");
}

TEST(GraphicContextBaseTest, ClipAndTranslationKeepTheirInvariant)
{
	RecordingContext gc;
	// The clip is held in context coordinates and reported in translated ones. Moving by (5, 5)
	// thus shifts the reported box to -5, and a clip at (0, 0) is stored at (5, 5).
	gc.concat_translate(5, 5);
	EXPECT_TRUE(same(gc.get_clip_bounding_box(), Rect(-5, -5, 100, 100)));
	gc.clip(Rect(0, 0, 10, 10));
	EXPECT_TRUE(same(gc.get_state()._clip_ctx, Rect(5, 5, 10, 10)));
	EXPECT_TRUE(same(gc.get_clip_bounding_box(), Rect(0, 0, 10, 10)));
	// Setting the clip, unlike clip(), replaces the old one instead of narrowing it, and puts the
	// translation back to zero.
	gc.set_clip_rect(Rect(0, 0, 50, 50));
	EXPECT_EQ(gc.get_state()._translation, Point(0, 0));
	EXPECT_TRUE(same(gc.get_clip_bounding_box(), Rect(0, 0, 50, 50)));
}

TEST(GraphicContextBaseTest, RestoreBringsBackTheStateAndNeverPopsTheFirst)
{
	RecordingContext gc;
	gc.set_alpha(0.7f);
	gc.save_graphic_state();
	gc.set_alpha(0.5f);
	gc.concat_alpha(0.5f);
	EXPECT_FLOAT_EQ(gc.get_state()._alpha, 0.25f);
	gc.restore_graphic_state();
	EXPECT_FLOAT_EQ(gc.get_state()._alpha, 0.7f);
	// The one saved state is gone by now, so these two calls have nothing to pop. They must leave
	// the first state usable, which the fill below shows.
	gc.restore_graphic_state();
	gc.restore_graphic_state();
	EXPECT_FLOAT_EQ(gc.get_state()._alpha, 0.7f);
	gc.fill(Rect(0, 0, 10, 10));
	EXPECT_EQ(gc.draws().size(), 1u);
}

TEST(GraphicContextBaseTest, ClearFillsTheContextAtTheTranslationInReplaceMode)
{
	RecordingContext gc(Size(40, 30));
	// A clip larger than the 40 x 30 context, to show that the rectangle cleared takes its size
	// from the context and not from the clip.
	gc.set_clip_rect(Rect(0, 0, 200, 200));
	gc.set_clear_color(Color(0.5f, 0.0f, 1.0f, 0.0f));
	gc.set_fill_color(Color(1.0f, 1.0f, 0.0f, 0.0f));
	gc.concat_translate(10, 20);
	gc.clear();
	ASSERT_EQ(gc.calls.size(), 2u);
	EXPECT_EQ(gc.calls [0].blend_mode, brn::zwin::GraphicState::BlendMode_REPLACE);
	EXPECT_EQ(gc.calls [0].translation, Point(10, 20));
	EXPECT_TRUE(same(gc.calls [1].dst, Rect(0, 0, 40, 30)));
	EXPECT_EQ(gc.calls [1].color, Color(0.5f, 0.0f, 1.0f, 0.0f));
	// Replace mode and the clear colour hold for the clear alone; the caller's blend mode and fill
	// colour are back afterwards.
	EXPECT_EQ(gc.get_state()._blend_mode, brn::zwin::GraphicState::BlendMode_NORMAL);
	EXPECT_EQ(gc.get_state()._fill_color, Color(1.0f, 1.0f, 0.0f, 0.0f));
}

TEST(GraphicContextBaseTest, HardwareRepeatStretchesTextureCoordinates)
{
	RecordingContext gc;
	Image const img = make_fake_image(10, 10, 1, 0);
	gc.set_alpha(0.5f);
	gc.draw(img, Rect(0, 0, 25, 10));
	auto const d = gc.draws();
	ASSERT_EQ(d.size(), 1u);
	EXPECT_TRUE(same(d [0].dst, Rect(0, 0, 25, 10)));
	// Source coordinates count in image sizes: 25 / 10 = 2.5 across, where the image repeats, and
	// 10 / 10 = 1 down. One drawing covers it all.
	EXPECT_TRUE(same(d [0].src, Rect(0, 0, 2.5f, 1)));
	EXPECT_FLOAT_EQ(d [0].color._a, 0.5f);

	// Drawn at a point: its own size. A tint always takes the state's alpha.
	gc.calls.clear();
	gc.draw(img, Point(3, 4), Color(0.8f, 1.0f, 1.0f, 1.0f));
	auto const t = gc.draws();
	ASSERT_EQ(t.size(), 1u);
	EXPECT_TRUE(same(t [0].dst, Rect(3, 4, 10, 10)));
	EXPECT_FLOAT_EQ(t [0].color._a, 0.4f);

	// Empty images draw nothing.
	gc.calls.clear();
	gc.draw(Image(), Rect(0, 0, 5, 5));
	gc.draw(Image(), Point(0, 0));
	gc.draw(Image(), Quad(Rect(0, 0, 5, 5)), Quad(Rect(0, 0, 1, 1)));
	EXPECT_TRUE(gc.calls.empty());
}

TEST(GraphicContextBaseTest, SoftwareRepeatDrawsWholeTiles)
{
	struct Case { int mh; int mv; Rect r; std::vector<Rect> tiles; };
	// A repeating direction takes as many full tiles as are needed to cover the length: 25 / 10
	// gives 3, the last running to 30. A direction that does not repeat is stretched to the
	// rectangle, as the width of 7 in the third case. Tiles come row by row, from left to right.
	Case const cases [] = {
		{ 1, 0, Rect(0, 0, 25, 10), { Rect(0, 0, 10, 10), Rect(10, 0, 10, 10), Rect(20, 0, 10, 10) } },
		{ 0, 0, Rect(2, 3, 25, 7), { Rect(2, 3, 25, 7) } },
		{ 0, 1, Rect(0, 0, 7, 15), { Rect(0, 0, 7, 10), Rect(0, 10, 7, 10) } },
		{ 1, 1, Rect(0, 0, 15, 11), { Rect(0, 0, 10, 10), Rect(10, 0, 10, 10), Rect(0, 10, 10, 10), Rect(10, 10, 10, 10) } },
	};
	for (auto const& c : cases)
	{
		RecordingContext gc;
		Image const img = make_fake_image(10, 10, c.mh, c.mv, true, false);
		gc.draw(img, c.r);
		expect_rects(dsts(gc), c.tiles);
		for (auto const& d : gc.draws())
		{
			EXPECT_TRUE(same(d.src, Rect(0, 0, 1, 1)));
		}
		// One update for all tiles.
		EXPECT_EQ(gc.calls.size(), c.tiles.size() + 1);
	}
}

TEST(GraphicContextBaseTest, NineSliceCellsFollowTheFixedBorders)
{
	SprungImage sprung;
	// The outer columns and rows keep their size and the middle takes the rest. For the 30 x 18
	// case below that is 30 - 4 - 6 = 20 across and 18 - 3 - 5 = 10 down, so the columns start at
	// 10, 14 and 34 and the rows at 20, 23 and 33.
	uint32_t const cols [3] = { 4, 2, 6 };
	uint32_t const rows [3] = { 3, 2, 5 };
	sprung.set_sizes(cols, rows);
	std::vector<Image> keep;
	for (int r = 0; r < 3; ++r)
	{
		for (int c = 0; c < 3; ++c)
		{
			Image const img = make_fake_image(cols [c], rows [r], 0, 0);
			sprung.set_part(c, r, img);
		}
	}
	// Left out: the middle-left part, to show empty parts are skipped.
	sprung.set_part(0, 1, Image());

	struct Case { Rect r; std::vector<Rect> cells; };
	Case const cases [] = {
		{ Rect(10, 20, 30, 18), {
			Rect(10, 20, 4, 3), Rect(14, 20, 20, 3), Rect(34, 20, 6, 3),
			Rect(14, 23, 20, 10), Rect(34, 23, 6, 10),
			Rect(10, 33, 4, 5), Rect(14, 33, 20, 5), Rect(34, 33, 6, 5) } },
		// Narrower than the borders: no middle column, the right starts at x + 4.
		{ Rect(0, 0, 8, 8), {
			Rect(0, 0, 4, 3), Rect(4, 0, 6, 3),
			Rect(0, 3, 4, 5), Rect(4, 3, 6, 5) } },
	};
	for (auto const& c : cases)
	{
		RecordingContext gc;
		gc.draw(sprung, c.r);
		expect_rects(dsts(gc), c.cells);
	}

	unsigned long l = 0;
	unsigned long m = 0;
	unsigned long r = 0;
	// The sizes are unsigned, so a rectangle with no room for the middle must give 0 and not wrap
	// round: width 10 is just 4 + 6, and -5 is below zero. The height of 10.9 loses its fraction:
	// 10 - 3 - 5 = 2.
	sprung.get_cols_width(l, m, r, Rect(0, 0, 10, 1));
	EXPECT_EQ(m, 0u);
	sprung.get_cols_width(l, m, r, Rect(0, 0, -5, 1));
	EXPECT_EQ(m, 0u);
	sprung.get_rows_height(l, m, r, Rect(0, 0, 1, 10.9f));
	EXPECT_EQ(m, 2u);
}
