#include "pengui/AlphaPicData24.h"
#include "pengui/OscilloProbeInterface.h"
#include "pengui/OscilloRendererTpl.h"
#include "pengui/PicData24.h"
#include "pengui/PictureDrawableTpl.h"
#include "pengui/PixBlenderAlpha.h"
#include "pengui/PixBlenderOpaque.h"
#include "pengui/ScrScrollDispInterface.h"
#include "pengui/TrapezSubPixColRenderer.h"
#include "pengui/fnc.h"

#include "ManualClock.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <limits>

using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::Rect;
using pengui_test::argb;

namespace
{

using Renderer = pengui::OscilloRendererTpl<pengui::PixBlenderAlpha>;
using ColRenderer = pengui::TrapezSubPixColRenderer<pengui::PixBlenderAlpha, Renderer>;
using Drawable = pengui::PictureDrawableTpl<pengui::AlphaPicData24>;

class FakeProbe : public pengui::OscilloProbeInterface
{
public:
	float _min = 0;
	float _max = 0;
	int _nbr_reads = 0;
	int _nbr_resets = 0;

protected:
	void do_reset() override { ++ _nbr_resets; }
	void do_get_min_max(float& min_val, float& max_val) const override
	{
		++ const_cast<FakeProbe*>(this)->_nbr_reads;
		min_val = _min;
		max_val = _max;
	}
};

// Each column lands in its own buffer column: the drawing offset's x is the
// number of steps taken, so the columns of one update can be told apart.
class FakeDisp : public pengui::ScrScrollDispInterface
{
public:
	explicit FakeDisp(int height) : _buf(Coord2D(16, height)), _height(height)
	{
		pengui::pengui_fnc_fill_buffer(_buf, AlphaRGB());
	}

	int _nbr_steps = 0;
	Drawable _buf;
	int _height;

	AlphaRGB& at(int x, int y) { return _buf.get_data_ptr() [y * 16 + x]; }

protected:
	pengui::PictureDrawableInterface& do_use_back_buffer() override { return _buf; }
	void do_get_drawing_offset(Coord2D& off) const override { off = Coord2D(_nbr_steps, 0); }
	int do_get_height() const override { return _height; }
	void do_scroll(int n) override { _nbr_steps += n; }
	void do_set_filling_color(AlphaRGB const&) override {}
	void do_enable_prefilling(bool) override {}
	void do_clear_buffers() override {}
	void do_redraw(Rect const&, pengui::RenderingBufferInterface&) override {}
};

// First and last row a column touched, or (-1, -1).
std::pair<int, int> touched_rows(FakeDisp& disp, int x)
{
	int first = -1;
	int last = -1;
	for (int y = 0; y < disp._height; ++y)
	{
		if (disp.at(x, y).a != 0)
		{
			first = (first < 0) ? y : first;
			last = y;
		}
	}
	return { first, last };
}

TEST(OscilloRendererTpl, GammaTableRows)
{
	Renderer const r;
	struct Case { int index; int val; };
	Case const cases [] = {
		{ 0, 0 }, { 1, 5 }, { 2, 9 }, { 8, 23 }, { 64, 97 }, { 128, 158 }, { 192, 209 },
		{ 254, 255 }, { 255, 255 },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.val, r.gamma(c.index)) << c.index;
	}
	for (int i = 1; i < 256; ++i)
	{
		EXPECT_LE(r.gamma(i - 1), r.gamma(i)) << i;
	}
}

TEST(PixBlenderAlpha, BlendResults)
{
	struct Case { AlphaRGB dst; int g; AlphaRGB col; AlphaRGB expected; };
	Case const cases [] = {
		// Over transparent: alpha g, channels (g * (65536 / (g + 1)) * c) >> 16.
		{ argb(0, 0, 0, 0), 255, argb(255, 255, 255, 255), argb(255, 254, 254, 254) },
		{ argb(0, 9, 9, 9), 100, argb(0, 200, 0, 50), argb(100, (100 * (65536 / 101) * 200) >> 16, 0, (100 * (65536 / 101) * 50) >> 16) },
		// Over opaque the alpha stays 255.
		{ argb(255, 200, 0, 0), 128, argb(255, 0, 255, 0), argb(255, 98, 127, 0) },
		{ argb(255, 10, 20, 30), 0, argb(255, 255, 255, 255), argb(255, 9, 19, 29) },
	};
	for (Case const& c : cases)
	{
		AlphaRGB d = c.dst;
		pengui::PixBlenderAlpha::blend(d, c.g, c.col);
		EXPECT_EQ(c.expected, d) << c.g;
	}
}

TEST(TrapezSubPixColRenderer, CoverageOfABand)
{
	struct Case { float y0; float lo; float hi; float area; };
	Case const cases [] = {
		{ 10, 10.25f, 10.25f, 0.25f },
		{ 11, 10.25f, 10.25f, 0 },
		{ 9, 10.25f, 10.25f, 1 },
		{ 12, 12.75f, 12.75f, 0.75f },
		// A slanted edge from 0 to 3: the first row keeps a triangle of 1/6 under it.
		{ 0, 0, 3, 1 - 1.0f / 6 },
		{ 1, 0, 3, 0.5f },
	};
	for (Case const& c : cases)
	{
		EXPECT_NEAR(c.area, ColRenderer::area_above(c.y0, c.lo, c.hi, c.hi - c.lo), 1e-6f)
			<< c.y0 << " " << c.lo << " " << c.hi;
	}

	Renderer const r;
	Drawable dst(Coord2D(1, 20));
	pengui::pengui_fnc_fill_buffer(dst, AlphaRGB());
	ColRenderer::render_column(dst, Coord2D(0, 0), argb(255, 255, 255, 255), r, 20,
	                           10.25f, 12.75f, 10.25f, 12.75f);
	AlphaRGB const* const p = dst.get_data_ptr();
	EXPECT_EQ(0, p [9].a);
	EXPECT_EQ(r.gamma(191), p [10].a);   // 0.75 of 255
	EXPECT_EQ(255, p [11].a);
	EXPECT_EQ(r.gamma(191), p [12].a);
	EXPECT_EQ(0, p [13].a);
}

// Inverted, out-of-range and not-a-number edges never index the table
// outside its range nor write outside the column.
TEST(TrapezSubPixColRenderer, HostileEdgesStayInside)
{
	Renderer const r;
	float const nan = std::numeric_limits<float>::quiet_NaN();
	float const inf = std::numeric_limits<float>::infinity();
	struct Case { float t0; float b0; float t1; float b1; };
	Case const cases [] = {
		{ 8, 2, 8, 2 }, { 2, 8, 9, 1 }, { -1e30f, 1e30f, -1e30f, 1e30f }, { nan, 3, 1, nan },
		{ -inf, inf, -inf, inf }, { 5, 5, 5, 5 }, { -50, -40, -50, -40 }, { 30, 40, 30, 40 },
	};
	for (Case const& c : cases)
	{
		Drawable dst(Coord2D(3, 12));
		pengui::pengui_fnc_fill_buffer(dst, argb(0, 1, 1, 1));
		ColRenderer::render_column(dst, Coord2D(1, 2), argb(255, 255, 255, 255), r, 10,
		                           c.t0, c.b0, c.t1, c.b1);
		AlphaRGB const* const p = dst.get_data_ptr();
		for (int y = 0; y < 12; ++y)
		{
			EXPECT_EQ(argb(0, 1, 1, 1), p [y * 3 + 0]) << c.t0;
			EXPECT_EQ(argb(0, 1, 1, 1), p [y * 3 + 2]) << c.t0;
		}
		EXPECT_EQ(argb(0, 1, 1, 1), p [0 * 3 + 1]);
		EXPECT_EQ(argb(0, 1, 1, 1), p [1 * 3 + 1]);
	}
}

struct OscilloRendererTplScope : public ::testing::Test
{
	OscilloRendererTplScope()
	{
		r.set_probe(probe);
		r.set_scrolling_dev(disp);
		r.set_scrolling_speed(30);
	}

	pengui_test::ManualClock clock { 10.0 };
	FakeProbe probe;
	FakeDisp disp { 40 };
	Renderer r;
};

TEST_F(OscilloRendererTplScope, UpdatesDrawTheColumnsDue)
{
	r.update_display();
	EXPECT_EQ(1, disp._nbr_steps);
	EXPECT_EQ(1, probe._nbr_reads);
	EXPECT_EQ(1, probe._nbr_resets);
	// Min and max 0, thickness 1: rows 0 .. 1 around 0.5.
	EXPECT_EQ(std::make_pair(0, 0), touched_rows(disp, 0));

	clock.advance(0.01);
	r.update_display();
	EXPECT_EQ(1, disp._nbr_steps);
	EXPECT_EQ(1, probe._nbr_reads);

	// 0.1 s after the first update at 30 columns per second: three columns,
	// edges stepping by thirds from (0, 1) to (9, 19).
	clock.advance(0.09);
	r.set_amp(30);
	probe._min = 0.3f;
	probe._max = 0.6f;
	r.update_display();
	EXPECT_EQ(4, disp._nbr_steps);
	EXPECT_EQ(2, probe._nbr_reads);
	EXPECT_EQ(std::make_pair(0, 6), touched_rows(disp, 1));
	EXPECT_EQ(std::make_pair(3, 12), touched_rows(disp, 2));
	EXPECT_EQ(std::make_pair(6, 18), touched_rows(disp, 3));
	EXPECT_EQ(std::make_pair(-1, -1), touched_rows(disp, 4));

	// After clear_buffers the next update is one column, starting again from 0.
	r.clear_buffers();
	clock.advance(0.001);
	r.update_display();
	EXPECT_EQ(5, disp._nbr_steps);
	EXPECT_EQ(0, touched_rows(disp, 4).first);
}

TEST_F(OscilloRendererTplScope, ColumnAlphaFollowsBandHeight)
{
	struct Case { float brightness; float top; float bottom; int alpha; };
	Case const cases [] = {
		{ 26.7f, 10, 11.5f, 255 },   // capped
		{ 26.7f, 0, 100, 68 },       // round(68.085)
		{ 1, 10, 10, 255 },          // empty band: 255 / 0
	};
	for (Case const& c : cases)
	{
		FakeDisp d(120);
		r.set_scrolling_dev(d);
		r.set_brightness(c.brightness);
		r.render_one_column(c.top, c.bottom, c.top, c.bottom);
		int const full_row = int(c.top);
		int const expected = (c.top == c.bottom) ? 0 : r.gamma(c.alpha);
		EXPECT_EQ(expected, d.at(0, full_row).a) << c.bottom;
	}
}

using OpaqueRenderer = pengui::OscilloRendererTpl<pengui::PixBlenderOpaque>;
using OpaqueColRenderer = pengui::TrapezSubPixColRenderer<pengui::PixBlenderOpaque, OpaqueRenderer>;
using OpaqueDrawable = pengui::PictureDrawableTpl<pengui::PicData24>;

// The opaque renderer has a table of its own, filled by its first
// constructor with the same curve.
TEST(OscilloRendererTplOpaque, GammaTableRows)
{
	OpaqueRenderer const r;
	OpaqueRenderer const again;
	struct Case { int index; int val; };
	Case const cases [] = {
		{ 0, 0 }, { 1, 5 }, { 2, 9 }, { 8, 23 }, { 32, 60 }, { 64, 97 }, { 128, 158 }, { 192, 209 },
		{ 254, 255 }, { 255, 255 },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.val, OpaqueRenderer::get_gamma(c.index)) << c.index;
		EXPECT_EQ(c.val, again.gamma(c.index)) << c.index;
	}
}

// Each channel moves (src - dst) * g >> 8, rounded towards minus infinity;
// the fourth byte stays.
TEST(PixBlenderOpaque, BlendResults)
{
	struct Case { AlphaRGB dst; int g; AlphaRGB col; AlphaRGB expected; };
	Case const cases [] = {
		{ argb(0, 0, 0, 0), 255, argb(255, 255, 255, 255), argb(0, 254, 254, 254) },
		{ argb(77, 255, 255, 255), 255, argb(255, 0, 0, 0), argb(77, 0, 0, 0) },
		{ argb(9, 18, 50, 18), 0, argb(255, 128, 255, 109), argb(9, 18, 50, 18) },
		// 18 + (110 * 128 >> 8) = 73; 50 + (205 * 128 >> 8) = 152; 18 + (91 * 128 >> 8) = 63.
		{ argb(0, 18, 50, 18), 128, argb(255, 128, 255, 109), argb(0, 73, 152, 63) },
		// Downwards the shift rounds away from the pixel: 200 + (-100 * 3 >> 8) = 198.
		{ argb(1, 200, 200, 200), 3, argb(255, 100, 200, 201), argb(1, 198, 200, 200) },
	};
	for (Case const& c : cases)
	{
		AlphaRGB d = c.dst;
		pengui::PixBlenderOpaque::blend(d, c.g, c.col);
		EXPECT_EQ(c.expected, d) << c.g;
	}
}

// A bar reaching above row 0 and below the visible height is drawn in the
// visible rows only; the margin rows of the buffer stay as they were.
TEST(OscilloRendererTplOpaque, ColumnsAreClippedToTheVisibleHeight)
{
	OpaqueRenderer const r;
	struct Case { float top; float bottom; int first; int last; };
	Case const cases [] = {
		{ -5, 30, 0, 9 },
		{ 2.5f, 4.5f, 2, 4 },
		{ -8, -2, -1, -1 },
		{ 12, 40, -1, -1 },
	};
	for (Case const& c : cases)
	{
		// Ten visible rows from row 3 of a 16-row buffer.
		OpaqueDrawable dst(Coord2D(2, 16));
		pengui::pengui_fnc_fill_buffer(dst, argb(5, 0, 0, 0));
		OpaqueColRenderer::render_column(dst, Coord2D(1, 3), argb(255, 255, 255, 255), r, 10,
		                                 c.top, c.bottom, c.top, c.bottom);
		int first = -1;
		int last = -1;
		for (int y = 0; y < 16; ++y)
		{
			AlphaRGB const p = dst.get_data_ptr() [y * 2 + 1];
			EXPECT_EQ(5, p.a) << y;
			EXPECT_EQ(argb(5, 0, 0, 0), dst.get_data_ptr() [y * 2]) << y;
			if (p.r != 0)
			{
				first = (first < 0) ? y - 3 : first;
				last = y - 3;
			}
		}
		EXPECT_EQ(c.first, first) << c.top << " " << c.bottom;
		EXPECT_EQ(c.last, last) << c.top << " " << c.bottom;
	}
}

}  // namespace
