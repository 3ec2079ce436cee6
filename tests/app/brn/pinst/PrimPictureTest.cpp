/*
 * Draws button, flip-flop and progress-bar primitives in a white window and checks the pixels that
 * come out. A test fills solid-colour pictures, hands them to a primitive through give(), and
 * pushes the primitive into the layer of the window's bundle. It then sets properties, calls
 * frame() and only after that reads the screen back. A picture is recognised by its colour and by
 * how far its non-white pixels run, so the background must stay white and no picture may be white
 * itself.
 */
#include "WidgetTestKit.h"

#include "brn/pinst/PrimButton.h"
#include "brn/pinst/PrimFlipFlop.h"
#include "brn/pinst/PrimProgress.h"
#include "brn/pinst/WidgetWindow.h"
#include "brn/zani/PrimitiveContainer.h"
#include "brn/zgeo/widget/BundleView.h"
#include "brn/zwin/PixArgbLE.h"
#include "brn/zani/AutoPrimPtr.h"
#include "brn/zgeo/Point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using brn::pinst::PrimButton;
using brn::pinst::PrimFlipFlop;
using brn::pinst::PrimProgress;
using brn::zani::AutoPrimPtr;
using brn::zgeo::Point;
using brn::zgeo::Rect;
using brn::zgeo::Size;
using brn::zwin::PixArgbLE;

namespace
{

constexpr uint32_t RED = 0xDC1E1E;
constexpr uint32_t GREEN = 0x1EA01E;
constexpr uint32_t BLUE = 0x1E1EC8;
constexpr uint32_t YELLOW = 0xF0C800;
constexpr uint32_t WHITE = 0xFFFFFF;

// w x h pixels of one opaque colour.
std::vector<PixArgbLE> make_solid(uint32_t w, uint32_t h, uint32_t rgb)
{
	PixArgbLE p;
	// The casts keep the low eight bits: 0xDC1E1E gives 0xDC, 0x1E and 0x1E.
	p._r = uint8_t(rgb >> 16);
	p._g = uint8_t(rgb >> 8);
	p._b = uint8_t(rgb);
	p._a = 255;
	// Widened before multiplying, so the pixel count does not wrap at 32 bits.
	return std::vector<PixArgbLE>(size_t(w) * h, p);
}

// What a picture looks like on screen: its colour and its extent from the
// primitive's origin.
struct Seen
{
	uint32_t rgb;
	int w;
	int h;
	bool operator==(Seen const& other) const = default;
};

std::ostream& operator<<(std::ostream& os, Seen const& s)
{
	// std::hex sticks to the stream, so it is undone before the sizes: red prints as "dc1e1e
	// 10x10".
	return os << std::hex << s.rgb << std::dec << " " << s.w << "x" << s.h;
}

template <class T>
void give(T& prop, std::vector<PixArgbLE> const& pix, uint32_t w, uint32_t h)
{
	prop.set(w, h, pix.data());
	// A failed ASSERT leaves only this function; the calling test goes on.
	ASSERT_TRUE(prop.signal());
}

// Primitives straight in a white window 240 x 60, read back pixel by pixel.
class PrimPictureTest : public pinst_test::WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		create_window(240, 60);
		sync();
	}

	brn::zani::PrimitiveContainer& layer()
	{
		return *window().use_bundle().get_slot_layer(brn::zgeo::BundleView::Plane_WORKSPACE);
	}
	// The top byte is dropped so that the value compares directly with the colour constants.
	uint32_t rgb(int x, int y) const { return pixel(float(x), float(y)) & 0xFFFFFF; }
	// The run of non-white pixels from (x, y) rightwards and downwards.
	int run_x(int x0, int y) const
	{
		int x = x0;
		// The bound repeats the window width from SetUp and must change with it. A white start
		// gives 0, and touching pictures would count as one run.
		while (x < 240 && rgb(x, y) != WHITE)
		{
			++ x;
		}
		return x - x0;
	}
	int run_y(int x, int y0) const
	{
		int y = y0;
		while (y < 60 && rgb(x, y) != WHITE)
		{
			++ y;
		}
		return y - y0;
	}
	Seen look(int x, int y) const { return Seen { rgb(x, y), run_x(x, y), run_y(x, y) }; }
};

}  // namespace

TEST_F(PrimPictureTest, ButtonStatesDrawTheirOwnPicturesFromTheOrigin)
{
	// The three sizes differ, so a right colour drawn at another picture's size still fails.
	const auto off = make_solid(10, 10, RED);
	const auto on = make_solid(14, 6, GREEN);
	const auto over = make_solid(6, 12, BLUE);
	AutoPrimPtr<PrimButton> button(new PrimButton);
	give(button->off, off, 10, 10);
	give(button->on, on, 14, 6);
	give(button->over, over, 6, 12);
	button->origin = Point(20, 10);
	layer().push_back(*button);

	// The same primitive without its over picture.
	AutoPrimPtr<PrimButton> bare(new PrimButton);
	give(bare->off, off, 10, 10);
	bare->origin = Point(100, 10);
	layer().push_back(*bare);

	struct Case
	{
		PrimButton::State state;
		Seen button;
		Seen bare;
	};
	// What look() returns on bare background: a white pixel, from which both runs stop at once.
	const Seen nothing { WHITE, 0, 0 };
	// A state without a picture draws nothing rather than falling back to off. The last row shows
	// that the off picture returns afterwards.
	const Case cases [] = {
		{ PrimButton::State_OFF, { RED, 10, 10 }, { RED, 10, 10 } },
		{ PrimButton::State_ON, { GREEN, 14, 6 }, nothing },
		{ PrimButton::State_OVER, { BLUE, 6, 12 }, nothing },
		{ PrimButton::State(7), nothing, nothing },
		{ PrimButton::State_OFF, { RED, 10, 10 }, { RED, 10, 10 } },
	};
	for (Case const& c : cases)
	{
		button->state = c.state;
		bare->state = c.state;
		frame();
		EXPECT_EQ(c.button, look(20, 10)) << "state " << c.state;
		EXPECT_EQ(c.bare, look(100, 10)) << "state " << c.state;
	}
	button.reset();
	bare.reset();
}

TEST_F(PrimPictureTest, FlipFlopFlagsPickOneOfFourPictures)
{
	const auto off = make_solid(8, 8, RED);
	const auto off_over = make_solid(8, 8, YELLOW);
	const auto on = make_solid(8, 8, GREEN);
	const auto on_over = make_solid(8, 8, BLUE);
	AutoPrimPtr<PrimFlipFlop> ff(new PrimFlipFlop);
	give(ff->off, off, 8, 8);
	give(ff->off_over, off_over, 8, 8);
	give(ff->on, on, 8, 8);
	give(ff->on_over, on_over, 8, 8);
	ff->origin = Point(30, 20);
	layer().push_back(*ff);
	frame();
	EXPECT_EQ(RED, rgb(30, 20)) << "both flags start false";

	struct Case
	{
		bool on;
		bool over;
		uint32_t rgb;
	};
	// Each row changes one flag from the row before, starting from both false, so every flag is
	// seen going both ways.
	const Case cases [] = {
		{ false, true, YELLOW },
		{ true, true, BLUE },
		{ true, false, GREEN },
		{ false, false, RED },
	};
	for (Case const& c : cases)
	{
		ff->on_flag = c.on;
		ff->over_flag = c.over;
		frame();
		EXPECT_EQ((Seen { c.rgb, 8, 8 }), look(30, 20)) << c.on << c.over;
	}
	ff.reset();
}

// A picture 20 x 8: blue ends 5 wide around a stretchable centre 10 wide.
class PrimProgressTest : public PrimPictureTest
{
protected:
	void SetUp() override
	{
		PrimPictureTest::SetUp();
		_pic = make_solid(20, 8, BLUE);
		_bar.reset(new PrimProgress);
		give(_bar->bitmap, _pic, 20, 8);
		// The centre spans all 8 rows, so only the columns have fixed parts here.
		_bar->sprung_rect = Rect(5, 0, 10, 8);
		_bar->origin = Point(10, 20);
		_bar->size = Size(200, 8);
		layer().push_back(*_bar);
	}

	void TearDown() override
	{
		// Otherwise the member would live until the fixture's destructor, after the base TearDown.
		_bar.reset();
		PrimPictureTest::TearDown();
	}

	// Declared before the bar, so the pixels are destroyed after it.
	std::vector<PixArgbLE> _pic;
	AutoPrimPtr<PrimProgress> _bar;
};

TEST_F(PrimProgressTest, TheWidthFollowsTheFractionAboveTheFixedEnds)
{
	struct Case
	{
		float progress;
		int width;
	};
	// The width is 200 times the fraction, but at least 5 + 5 for the ends: 0.02 gives 4, so 10 is
	// drawn. The final smaller fraction checks that the bar also shrinks back.
	const Case cases [] = {
		{ 0.f, 10 },      // the two ends, never shrunk
		{ 0.02f, 10 },
		{ 0.5f, 100 },
		{ 1.f, 200 },
		{ 0.25f, 50 },
	};
	for (Case const& c : cases)
	{
		_bar->progress = c.progress;
		frame();
		EXPECT_EQ(c.width, run_x(10, 24)) << c.progress;
		// Column 12 lies in the left end, which is there even at progress 0.
		EXPECT_EQ(8, run_y(12, 20)) << c.progress;
	}
}

TEST_F(PrimProgressTest, TheBarIsNeverLowerThanItsPicturesFixedRows)
{
	// Rows 0-1 and 6-7 are now fixed, 2 + 2 = 4, which wins over the height of 1 asked for.
	_bar->sprung_rect = Rect(5, 2, 10, 4);
	_bar->size = Size(200, 1);
	_bar->progress = 1.f;
	frame();
	EXPECT_EQ(4, run_y(50, 20));
}

TEST_F(PrimProgressTest, TheGlowFadesTheBarToHalfItsOpacity)
{
	_bar->progress = 1.f;
	struct Case
	{
		float glow;
		uint32_t rgb;  // blue over white
	};
	// Half blue over white: (0x1E + 0xFF) / 2 is 0x8E and (0xC8 + 0xFF) / 2 is 0xE3, rounded down.
	const Case cases [] = {
		{ 0.f, BLUE },
		{ 1.f, 0x8E8EE3 },
		{ 0.f, BLUE },
	};
	for (Case const& c : cases)
	{
		_bar->glow = c.glow;
		frame();
		const uint32_t got = rgb(100, 24);
		// Compared channel by channel, with a tolerance of 2 for rounding in the blend.
		for (int shift : { 16, 8, 0 })
		{
			EXPECT_NEAR(int((c.rgb >> shift) & 0xFF), int((got >> shift) & 0xFF), 2) << c.glow << " " << std::hex << got;
		}
	}
}
