/*
 * Renders button, flip-flop and progress primitives in a test window and checks the resulting
 * pixels. Each test gives a primitive solid-colour pictures, sets its origin and puts it on the
 * window's layer. It then changes plain fields such as the state, flags or progress, takes a shot,
 * and only after that reads colours and run lengths. Tables of cases run on the same primitive and
 * end by going back to a smaller or earlier look, so leftovers from the previous drawing would
 * show.
 */
#include "PictureWindow.h"

#include "brn/pinst/PrimButton.h"
#include "brn/pinst/PrimFlipFlop.h"
#include "brn/pinst/PrimProgress.h"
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
using pinst_test::PictureWindow;

namespace
{

// What a picture looks like on screen: its colour and its extent from the
// primitive's origin.
struct Seen
{
	uint32_t rgb;
	int w;
	int h;
	bool operator==(Seen const& other) const = default;
};

// GoogleTest prints a failed comparison through this, for example as "8e8ee3 10x8". The stream
// goes back to decimal before the sizes.
std::ostream& operator<<(std::ostream& os, Seen const& s)
{
	return os << std::hex << s.rgb << std::dec << " " << s.w << "x" << s.h;
}

// Pass the primitive's origin: both runs start at that pixel, so another point would give only
// part of the extent.
Seen look(PictureWindow const& win, int x, int y)
{
	return Seen { win.pixel(x, y), win.run_x(x, y), win.run_y(x, y) };
}

// Only the pointer reaches set(), so pix must hold w * h pixels. A failed assertion leaves this
// function but not the calling test.
template <class T>
void give(T& prop, std::vector<PixArgbLE> const& pix, uint32_t w, uint32_t h)
{
	prop.set(w, h, pix.data());
	ASSERT_TRUE(prop.signal());
}

}  // namespace

TEST(PrimButtonDisplay, EachStateDrawsItsOwnPictureFromTheOrigin)
{
	PictureWindow win;
	// The three sizes differ, so a picture drawn at another one's size fails even when its colour
	// is right.
	const auto off = pinst_test::make_solid(10, 10, pinst_test::RED);
	const auto on = pinst_test::make_solid(14, 6, pinst_test::GREEN);
	const auto over = pinst_test::make_solid(6, 12, pinst_test::BLUE);
	AutoPrimPtr<PrimButton> button(new PrimButton);
	give(button->off, off, 10, 10);
	give(button->on, on, 14, 6);
	give(button->over, over, 6, 12);
	button->origin = Point(20, 10);
	win.layer().push_back(*button);

	// The same primitive without its over picture.
	AutoPrimPtr<PrimButton> bare(new PrimButton);
	give(bare->off, off, 10, 10);
	// Far enough right that the widest button picture, columns 20 to 33, cannot run into this one.
	bare->origin = Point(100, 10);
	win.layer().push_back(*bare);

	struct Case
	{
		PrimButton::State state;
		Seen button;
		Seen bare;
	};
	// The bare background: white, with no run to measure.
	const Seen nothing { pinst_test::WHITE, 0, 0 };
	const Case cases [] = {
		{ PrimButton::State_OFF, { pinst_test::RED, 10, 10 }, { pinst_test::RED, 10, 10 } },
		{ PrimButton::State_ON, { pinst_test::GREEN, 14, 6 }, nothing },
		{ PrimButton::State_OVER, { pinst_test::BLUE, 6, 12 }, nothing },
		{ PrimButton::State(7), nothing, nothing },
		{ PrimButton::State_OFF, { pinst_test::RED, 10, 10 }, { pinst_test::RED, 10, 10 } },
	};
	for (Case const& c : cases)
	{
		button->state = c.state;
		bare->state = c.state;
		win.shot();
		EXPECT_EQ(c.button, look(win, 20, 10)) << "state " << c.state;
		EXPECT_EQ(c.bare, look(win, 100, 10)) << "state " << c.state;
	}
	// The layer was given the objects these pointers own, so they are released while the window
	// still exists.
	button.reset();
	bare.reset();
}

TEST(PrimFlipFlopDisplay, TheTwoFlagsPickOneOfFourPictures)
{
	PictureWindow win;
	const auto off = pinst_test::make_solid(8, 8, pinst_test::RED);
	const auto off_over = pinst_test::make_solid(8, 8, pinst_test::YELLOW);
	const auto on = pinst_test::make_solid(8, 8, pinst_test::GREEN);
	const auto on_over = pinst_test::make_solid(8, 8, pinst_test::BLUE);
	AutoPrimPtr<PrimFlipFlop> ff(new PrimFlipFlop);
	give(ff->off, off, 8, 8);
	give(ff->off_over, off_over, 8, 8);
	give(ff->on, on, 8, 8);
	give(ff->on_over, on_over, 8, 8);
	ff->origin = Point(30, 20);
	win.layer().push_back(*ff);
	win.shot();
	EXPECT_EQ(pinst_test::RED, win.pixel(30, 20)) << "both flags start false";

	struct Case
	{
		bool on;
		bool over;
		uint32_t rgb;
	};
	// Each row flips one flag from the row before, starting from both false, so either flag alone
	// must change the picture.
	const Case cases [] = {
		{ false, true, pinst_test::YELLOW },
		{ true, true, pinst_test::BLUE },
		{ true, false, pinst_test::GREEN },
		{ false, false, pinst_test::RED },
	};
	for (Case const& c : cases)
	{
		ff->on_flag = c.on;
		ff->over_flag = c.over;
		win.shot();
		// The extra parentheses keep the macro from splitting the braces at their commas.
		EXPECT_EQ((Seen { c.rgb, 8, 8 }), look(win, 30, 20)) << c.on << c.over;
	}
	ff.reset();
}

// A picture 20 x 8: blue ends 5 wide around a stretchable centre 10 wide.
class PrimProgressDisplay : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_pic = pinst_test::make_solid(20, 8, pinst_test::BLUE);
		_bar.reset(new PrimProgress);
		give(_bar->bitmap, _pic, 20, 8);
		_bar->sprung_rect = Rect(5, 0, 10, 8);
		_bar->origin = Point(10, 20);
		_bar->size = Size(200, 8);
		_win.layer().push_back(*_bar);
	}

	void TearDown() override
	{
		_bar.reset();
	}

	// Members are destroyed in reverse order, so the window and the pixels outlive the bar.
	PictureWindow _win;
	std::vector<PixArgbLE> _pic;
	AutoPrimPtr<PrimProgress> _bar;
};

TEST_F(PrimProgressDisplay, TheWidthFollowsTheFractionAboveTheFixedEnds)
{
	struct Case
	{
		float progress;
		int width;
	};
	// The width is the larger of 200 * progress and the ends' 10: 0.02 gives 4, so 10 stays, while
	// 0.25 gives 50.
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
		_win.shot();
		EXPECT_EQ(c.width, _win.run_x(10, 24)) << c.progress;
		// Column 12 lies in the left end, columns 10 to 14, which is there at every progress.
		EXPECT_EQ(8, _win.run_y(12, 20)) << c.progress;
	}
}

TEST_F(PrimProgressDisplay, TheBarIsNeverLowerThanItsPicturesFixedRows)
{
	// The centre now takes 4 of the 8 rows, leaving 2 fixed above and 2 below; these 4 win over
	// the requested height of 1.
	_bar->sprung_rect = Rect(5, 2, 10, 4);
	_bar->size = Size(200, 1);
	_bar->progress = 1.f;
	_win.shot();
	EXPECT_EQ(4, _win.run_y(50, 20));
}

TEST_F(PrimProgressDisplay, TheGlowFadesTheBarToHalfItsOpacity)
{
	_bar->progress = 1.f;
	struct Case
	{
		float glow;
		uint32_t rgb;  // blue over white
	};
	const Case cases [] = {
		{ 0.f, pinst_test::BLUE },
		{ 1.f, 0x8E8EE3 },
		{ 0.f, pinst_test::BLUE },
	};
	for (Case const& c : cases)
	{
		_bar->glow = c.glow;
		_win.shot();
		const uint32_t got = _win.pixel(100, 24);
		for (int shift : { 16, 8, 0 })
		{
			// Channels are compared one by one with room for rounding: 0x8E is 142, so 140 to 144
			// pass.
			EXPECT_NEAR(int((c.rgb >> shift) & 0xFF), int((got >> shift) & 0xFF), 2) << c.glow << " " << std::hex << got;
		}
	}
}
