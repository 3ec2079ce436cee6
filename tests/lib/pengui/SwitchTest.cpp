/*
 * Checks a switch whose positions are pictures laid side by side, sharing the values from 0 to 1
 * evenly. The fixture builds three positions, two of them overlapping, and attaches the switch to
 * a test window. Presses sent through the window pick a position by its picture, which sets the
 * value, tells the recording listener and holds the mouse until the release; the tests read these
 * back along with the pixels drawn.
 */
#include "CtrlTestKit.h"

#include "pengui/MouseClick.h"
#include "pengui/Switch.h"

#include <gtest/gtest.h>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui_test::rgb;

// Reds of 10, 70 and 130 for positions 0 to 2, distinct from each other and from the grey 90 seen
// where nothing is drawn.
pengui::AlphaRGB pos_col(int i)
{
	return rgb(60 * i + 10, 0, 0);
}

// Three positions at x 0, 15 (overlapping the first) and 40 of the switch,
// which sits at (10, 10).
class SwitchTest : public ::testing::Test
{
protected:
	SwitchTest()
	{
		_sw.set_box(Rect(0, 0, 60, 20));
		_sw.set_nbr_buttons(3);
		int const x_arr[] = { 0, 15, 40 };
		for (int i = 0; i < 3; ++i)
		{
			_sw.set_button_pic(i, _w._pics.make(Coord2D(x_arr[i], 0), Coord2D(20, 20), pos_col(i)));
		}
		_sw.set_listener(&_listener);
		_w.attach(_sw, Coord2D(10, 10));
	}

	pengui_test::RecListener _listener;
	pengui::Switch _sw;
	pengui_test::CtrlWindow _w;
};

TEST_F(SwitchTest, ValueShowsTheNearestPositionHalvesUp)
{
	struct Case { double val; int pos; };
	// Three positions stand for 0, 0.5 and 1, so the index is val * 2, rounded: 0.24 gives 0.48
	// and position 0, while 0.25 gives 0.5 and goes up to 1.
	Case const case_arr[] = { { 0.0, 0 }, { 0.24, 0 }, { 0.25, 1 }, { 0.5, 1 }, { 0.74, 1 }, { 0.75, 2 }, { 1.0, 2 },
		// Listeners may leave a value outside 0..1: the nearest end shows.
		{ 1.5, 2 }, { -0.3, 0 } };
	for (Case const& c : case_arr)
	{
		_sw.set_val_user(c.val, 200);
		EXPECT_EQ(_sw.get_position(), c.pos) << c.val;
	}
	_sw.set_val_user(0.25, 200);
	EXPECT_EQ(_w.pixel(30, 15), pos_col(1));
	// Switch x 50 is inside the picture of position 2, yet the background shows, because only the
	// current position is drawn.
	EXPECT_EQ(_w.pixel(60, 15), rgb(90, 90, 90));
}

TEST_F(SwitchTest, PressSelectsTheLowestHitPositionAndHoldsTheMouseUntilRelease)
{
	_w._win.mouse_down(Coord2D(27, 15), 1, 0);   // overlap of positions 0 and 1
	EXPECT_EQ(_sw.get_val(), 0.0);
	// The value was 0 already, and the listener still hears of the press.
	EXPECT_EQ(_listener._priority_arr, std::vector<int> { 200 });
	EXPECT_TRUE(_sw.is_capturing());
	EXPECT_EQ(_w._win.get_mouse_capturer(), &_sw);
	_w._win.mouse_down(Coord2D(55, 15), 1, 0);   // second press while held: ignored
	EXPECT_EQ(_sw.get_val(), 0.0);
	_w._win.mouse_up(Coord2D(55, 15), 0);
	EXPECT_FALSE(_sw.is_capturing());
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
	_w._win.mouse_down(Coord2D(55, 15), 1, 0);
	EXPECT_EQ(_sw.get_val(), 1.0);
	_w._win.mouse_up(Coord2D(55, 15), 0);
	// Switch x 22 is past the end of position 0 at 20, so only position 1 is hit.
	_w._win.mouse_down(Coord2D(32, 15), 1, 0);
	EXPECT_EQ(_sw.get_val(), 0.5);
	EXPECT_EQ(_w.pixel(32, 15), pos_col(1));
}

TEST_F(SwitchTest, ClicksOutsideThePositionsOrWhileDisabledChangeNothing)
{
	// Switch x 37 falls between the end of position 1 at 35 and the start of position 2 at 40.
	_w._win.mouse_down(Coord2D(47, 15), 1, 0);   // in the box, between the pictures
	EXPECT_FALSE(_sw.is_capturing());
	EXPECT_TRUE(_listener._priority_arr.empty());
	_sw.disable();
	_w._win.mouse_down(Coord2D(55, 15), 1, 0);
	EXPECT_EQ(_sw.get_val(), 0.0);
	EXPECT_FALSE(_sw.is_capturing());
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
}

TEST_F(SwitchTest, RefusedCaptureLeavesTheValueAndTheSwitchFree)
{
	pengui::Switch loose;
	loose.set_nbr_buttons(2);
	// Position 1 of 2 stands for 1 / (2 - 1) = 1.0. The switch has no window to grant it the
	// mouse, so it takes the value but must not believe it is capturing.
	loose.set_button_pic(1, _w._pics.make(Coord2D(0, 0), Coord2D(5, 5), pos_col(1)));
	pengui::MouseClick click(Rect(2, 2, 2, 2), Coord2D(2, 2), pengui::MouseClick::MouseState_LEFT,
	                         pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	loose.send_message(click);
	EXPECT_EQ(loose.get_val(), 1.0);
	EXPECT_FALSE(loose.is_capturing());
}

TEST_F(SwitchTest, SameCountKeepsThePicturesAnotherCountEmptiesThem)
{
	_sw.set_nbr_buttons(3);
	_w._win.mouse_down(Coord2D(55, 15), 1, 0);
	EXPECT_EQ(_sw.get_val(), 1.0);
	_w._win.mouse_up(Coord2D(55, 15), 0);
	_sw.set_nbr_buttons(4);
	// This point was on position 0 before; with the pictures gone nothing is hit, so the value
	// stays at 1.0 instead of going to 0.
	_w._win.mouse_down(Coord2D(12, 15), 1, 0);
	EXPECT_EQ(_sw.get_val(), 1.0);
	EXPECT_FALSE(_sw.is_capturing());
	_sw.invalidate_all();
	EXPECT_EQ(_w.pixel(55, 15), rgb(90, 90, 90));
}

TEST_F(SwitchTest, SinglePositionSelectsZero)
{
	_sw.set_val_user(1.0, 200);
	_sw.set_nbr_buttons(1);
	_sw.set_button_pic(0, _w._pics.make(Coord2D(0, 0), Coord2D(20, 20), pos_col(0)));
	// With one position, index / (count - 1) would be 0 / 0, so this case needs a fixed answer of
	// 0.
	_w._win.mouse_down(Coord2D(12, 15), 1, 0);
	EXPECT_EQ(_sw.get_val(), 0.0);
}

TEST_F(SwitchTest, SelectionAndHighlightPicturesFollowTheStates)
{
	_sw.set_selection_pic(_w._pics.make(Coord2D(0, 0), Coord2D(4, 4), rgb(0, 0, 255)));
	_sw.set_highlight_pic(2, _w._pics.make(Coord2D(4, 0), Coord2D(4, 4), rgb(0, 255, 0)));
	_sw.invalidate_all();
	EXPECT_EQ(_w.pixel(11, 11), pos_col(0));
	_sw.highlight(2, true);
	// The highlight belongs to position 2 but shows while position 0 is selected, on top of that
	// position's picture.
	EXPECT_EQ(_w.pixel(15, 11), rgb(0, 255, 0));
	_w._win.mouse_down(Coord2D(12, 15), 1, 0);
	EXPECT_TRUE(_sw.is_activated());
	// The selection picture appears only once the press has activated the switch; the same pixel
	// had the position's own colour before.
	EXPECT_EQ(_w.pixel(11, 11), rgb(0, 0, 255));
}

}  // namespace
