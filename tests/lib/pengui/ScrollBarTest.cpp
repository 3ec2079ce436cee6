/*
 * Checks a scroll bar first as plain geometry on a bare object, then as a live control in a test
 * window. The fixture gives the bar its pictures, sizes and a recording listener and attaches it;
 * the tests then send presses, moves and timer ticks through the window and compare the listener's
 * events, pixels, timers and mouse capture. Time comes from a manual clock that has to be set
 * before a timer is fired. The listener's codes are 1 and 2 for the arrows toward start and end, 3
 * and 4 for the pages, and 5 for a drag.
 */
#include "CtrlTestKit.h"

#include "pengui/MouseClick.h"
#include "pengui/MouseWheelMove.h"
#include "pengui/ScrollBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui::ScrollBar;
using pengui_test::rgb;

pengui::AlphaRGB const track_col = rgb(30, 30, 30);
pengui::AlphaRGB const slider_col = rgb(220, 220, 220);
pengui::AlphaRGB const arrow_col = rgb(200, 0, 0);
pengui::AlphaRGB const arrow_down_col = rgb(255, 120, 120);

TEST(ScrollBarGeometryTest, SliderLengthAndPositionInPixels)
{
	struct Case
	{
		int pix_len; int fixed; double virtual_len; double slider_len; double pos;
		int res_len; int res_pos;
	};
	// Length is track * slider_len / virtual_len and position is track * pos / virtual_len, the
	// latter then limited to track minus slider. Third row: 320 * 60 / 100 = 192, but 320 - 160
	// leaves 160. Fourth row: 100 * 1 / 1000 = 0.1, raised to 10.
	Case const case_arr[] = {
		{ 100, 0, 2, 1, 1, 50, 50 },
		{ 320, 0, 100, 50, 50, 160, 160 },
		{ 320, 0, 100, 50, 60, 160, 160 },    // cut at the end of the track
		{ 100, 0, 1000, 1, 0, 10, 0 },        // never shorter than 10
		{ 100, 0, 2, 0, 0, 10, 0 },
		{ 100, 200, 2, 1, 0, 100, 0 },        // a fixed size is cut to the track
		{ 100, 5, 2, 1, 1, 5, 50 },           // and is not raised to 10
		{ 100, 0, 0, 1, 1, 100, 0 },          // no content: the slider fills the track
		{ 100, 0, -3, 1, 1, 100, 0 },
		{ 0, 0, 2, 1, 1, 0, 0 },              // no track
		{ -4, 0, 2, 1, 1, -4, 0 },
		{ 5, 0, 2, 1, 1, 5, 0 },              // a track shorter than the minimum
	};
	for (Case const& c : case_arr)
	{
		ScrollBar bar;
		bar.set_pix_len(c.pix_len);
		bar.set_slider_fixed_size(c.fixed);
		bar.set_virtual_len(c.virtual_len);
		bar.set_slider_len(c.slider_len);
		bar.set_slider_pos(c.pos);
		EXPECT_EQ(bar.get_slider_pix_len(), c.res_len) << c.pix_len << " " << c.virtual_len << " " << c.pos;
		EXPECT_EQ(bar.get_slider_pix_pos(), c.res_pos) << c.pix_len << " " << c.virtual_len << " " << c.pos;
	}
}

// A vertical bar at (10, 10): the arrow toward the start on top (y 0..10),
// the track from y 10 to 110, the arrow toward the end below it.
class ScrollBarTest : public ::testing::Test
{
protected:
	// Window y minus 10 is bar y, and bar y minus 10 is the track pixel, because the top arrow is
	// 10 high: window y 100 is track pixel 80. With a virtual length of 2 the slider is 100 * 0.5
	// / 2 = 25 pixels long and starts at 100 * 0.8 / 2 = 40.
	ScrollBarTest()
	{
		_bar.set_box(Rect(0, 0, 10, 120));
		_bar.set_arrow_dec_pic_up(_w._pics.make(Coord2D(0, 0), Coord2D(10, 10), arrow_col));
		_bar.set_arrow_dec_pic_down(_w._pics.make(Coord2D(0, 0), Coord2D(10, 10), arrow_down_col));
		_bar.set_arrow_inc_pic_up(_w._pics.make(Coord2D(0, 110), Coord2D(10, 10), arrow_col));
		_bar.set_arrow_inc_pic_down(_w._pics.make(Coord2D(0, 110), Coord2D(10, 10), arrow_down_col));
		_bar.set_slider_bkg_pic(_w._pics.make(Coord2D(0, 10), Coord2D(10, 100), track_col));
		// This picture is as long as the whole track; the bar shows just the stretch that the
		// slider covers.
		_bar.set_slider_pic(_w._pics.make(Coord2D(0, 10), Coord2D(10, 100), slider_col));
		_bar.set_pix_len(100);
		_bar.set_virtual_len(2);
		_bar.set_slider_len(0.5);
		_bar.set_slider_pos(0.8);   // pixels 40 to 65 of the track
		_bar.set_listener(&_listener);
		_w.attach(_bar, Coord2D(10, 10));
	}

	// The clock moves first, so that whatever reads it during the tick sees the new time.
	void tick_at(double t)
	{
		_clock.set(t);
		EXPECT_TRUE(_w._win.fire_timer(_w.only_timer()));
	}

	pengui_test::ManualClock _clock { 100 };
	pengui_test::RecListener _listener;
	ScrollBar _bar;
	// Declared last, so it is built after the bar and the listener and destroyed before them.
	pengui_test::CtrlWindow _w { Coord2D(200, 160) };
};

TEST_F(ScrollBarTest, DrawsTrackArrowsAndTheSliderCutToItsLength)
{
	EXPECT_EQ(_w.pixel(15, 15), arrow_col);
	EXPECT_EQ(_w.pixel(15, 125), arrow_col);
	// Slider pixels 40 to 64 lie at window y 60 to 84, so 59 and 85 are the nearest track pixels
	// on either side.
	EXPECT_EQ(_w.pixel(15, 59), track_col);
	EXPECT_EQ(_w.pixel(15, 60), slider_col);
	EXPECT_EQ(_w.pixel(15, 84), slider_col);
	EXPECT_EQ(_w.pixel(15, 85), track_col);
}

TEST_F(ScrollBarTest, RemovingTheSliderPictureStopsDrawingTheSliderNotTheTrack)
{
	_bar.remove_slider_pic();
	_bar.invalidate_all();
	// Track pixel 50 is within the slider's range, so the track colour here means that the slider
	// is gone.
	EXPECT_EQ(_w.pixel(15, 70), track_col);
	EXPECT_EQ(_w.pixel(15, 30), track_col);
}

TEST_F(ScrollBarTest, HeldPageAreaRepeatsAtThePressThenAfterTheDelayThenEveryTick)
{
	_w._win.mouse_down(Coord2D(15, 100), 1, 0);   // track pixel 80, after the slider
	EXPECT_EQ(_bar.get_zone(), ScrollBar::Zone_TOWARD_END);
	EXPECT_EQ(_bar.get_page_flag(), 1);
	EXPECT_EQ(_listener._event_arr, std::vector<long> { 4 });
	ASSERT_NE(_w.only_timer(), -1);
	EXPECT_FLOAT_EQ(float(_w._win.get_running_timers().begin()->second), 0.05f);
	// Numbers of the ticks that brought an event. At 0.05 s a tick, the expected 4, 6, 7 and 8 are
	// 0.20, 0.30, 0.35 and 0.40 s after the press; tick 5 brings none.
	std::vector<int> event_tick_arr;
	for (int k = 1; k <= 8; ++k)
	{
		std::size_t const before = _listener._event_arr.size();
		tick_at(100 + 0.05 * k);
		if (_listener._event_arr.size() > before)
		{
			event_tick_arr.push_back(k);
		}
	}
	EXPECT_EQ(event_tick_arr, (std::vector<int> { 4, 6, 7, 8 }));
	EXPECT_EQ(_listener._event_arr, (std::vector<long> { 4, 4, 4, 4, 4 }));
	// The slider waits for the listener.
	EXPECT_EQ(_bar.get_slider_pix_pos(), 40);
	_w._win.mouse_up(Coord2D(15, 100), 0);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
	EXPECT_EQ(_bar.get_zone(), ScrollBar::Zone_NONE);
}

TEST_F(ScrollBarTest, ArrowsAndPagesSendTheirEvents)
{
	struct Case { int y; long event; int zone; int page; };
	// The zone alone does not tell an arrow from a page; the page flag does. Window y 30 is track
	// pixel 10, before the slider, and y 100 is track pixel 80, past its end at 65.
	Case const case_arr[] = {
		{ 15, 1, ScrollBar::Zone_TOWARD_START, 0 },
		{ 125, 2, ScrollBar::Zone_TOWARD_END, 0 },
		{ 30, 3, ScrollBar::Zone_TOWARD_START, 1 },
		{ 100, 4, ScrollBar::Zone_TOWARD_END, 1 },
	};
	for (Case const& c : case_arr)
	{
		_listener._event_arr.clear();
		_w._win.mouse_down(Coord2D(15, c.y), 1, 0);
		EXPECT_EQ(_listener._event_arr, std::vector<long> { c.event }) << c.y;
		EXPECT_EQ(_bar.get_zone(), c.zone) << c.y;
		EXPECT_EQ(_bar.get_page_flag(), c.page) << c.y;
		// Without the release the bar would still hold the mouse when the next row presses.
		_w._win.mouse_up(Coord2D(15, c.y), 0);
	}
	_w._win.mouse_down(Coord2D(15, 125), 1, 0);
	EXPECT_EQ(_w.pixel(15, 125), arrow_down_col);
	EXPECT_EQ(_w.pixel(15, 15), arrow_col);
	_w._win.mouse_up(Coord2D(15, 125), 0);
	EXPECT_EQ(_w.pixel(15, 125), arrow_col);
}

TEST_F(ScrollBarTest, DraggingTheSliderReportsTheUnclampedPosition)
{
	_w._win.mouse_down(Coord2D(15, 60), 1, 0);   // track pixel 50, in the slider
	EXPECT_EQ(_bar.get_zone(), ScrollBar::Zone_SLIDER);
	EXPECT_TRUE(_listener._event_arr.empty());
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	_w._win.mouse_moved(Coord2D(15, 60));           // the reference
	EXPECT_DOUBLE_EQ(_bar.get_slider_pos(), 0.8);
	_w._win.mouse_moved(Coord2D(15, 90));
	// 30 pixels on a track of 100 that stands for 2 units are 0.6, added to the 0.8 held when the
	// drag began.
	EXPECT_DOUBLE_EQ(_bar.get_slider_pos(), 1.4);
	EXPECT_EQ(_bar.get_slider_pix_pos(), 70);
	EXPECT_EQ(_w.pixel(15, 95), slider_col);
	_w._win.mouse_moved(Coord2D(15, 150));
	// 90 pixels from the reference give 0.8 + 1.8 = 2.6, beyond the virtual length. The stored
	// position keeps this value, while the drawn one stops at 100 - 25 = 75.
	EXPECT_DOUBLE_EQ(_bar.get_slider_pos(), 2.6);
	EXPECT_EQ(_bar.get_slider_pix_pos(), 75);
	// The reference move sends an event too, hence three events for three moves.
	EXPECT_EQ(_listener._event_arr, (std::vector<long> { 5, 5, 5 }));
	_w._win.mouse_up(Coord2D(15, 150), 0);
	_w._win.mouse_moved(Coord2D(15, 20));
	EXPECT_EQ(_listener._event_arr.size(), 3u);
}

TEST_F(ScrollBarTest, DragOnATrackWithoutLengthReportsZero)
{
	_w._win.mouse_down(Coord2D(15, 60), 1, 0);
	// The length goes to 0 in mid-drag, so pixels can no longer be scaled by the track. The bar
	// has to report 0 and still send an event for each move.
	_bar.set_pix_len(0);
	_w._win.mouse_moved(Coord2D(15, 60));
	_w._win.mouse_moved(Coord2D(15, 90));
	EXPECT_EQ(_bar.get_slider_pos(), 0.0);
	EXPECT_EQ(_listener._event_arr, (std::vector<long> { 5, 5 }));
	_w._win.mouse_up(Coord2D(15, 90), 0);
	// A press on it lies outside the track: it holds the mouse and sends nothing.
	_w._win.mouse_down(Coord2D(15, 60), 1, 0);
	EXPECT_EQ(_bar.get_zone(), ScrollBar::Zone_NONE);
	EXPECT_TRUE(_bar.is_capturing());
	EXPECT_EQ(_listener._event_arr.size(), 2u);
}

TEST_F(ScrollBarTest, WheelSendsOneStepPerWholeUnit)
{
	struct Case { float delta; std::vector<long> events; };
	// The delta is cut toward zero: 2.7 gives two steps and -0.4 none. A positive delta sends the
	// event of the arrow toward the start. NaN and infinity give no usable step count and must
	// send nothing.
	Case const case_arr[] = {
		{ 2.7f, { 1, 1 } },
		{ -0.4f, {} },
		{ 0.0f, {} },
		{ -3.0f, { 2, 2, 2 } },
		{ std::numeric_limits<float>::quiet_NaN(), {} },
		{ std::numeric_limits<float>::infinity(), {} },
	};
	for (Case const& c : case_arr)
	{
		_listener._event_arr.clear();
		pengui::MouseWheelMove wheel(Rect(15, 60, 15, 60), Coord2D(15, 60), 0.0f, c.delta,
		                             pengui::MouseWheelMove::AltKeys_NONE);
		EXPECT_EQ(_bar.send_message(wheel), 0);
		EXPECT_EQ(_listener._event_arr, c.events) << c.delta;
	}
}

TEST_F(ScrollBarTest, PressOutsideEveryPartHoldsTheMouseAndSendsNothing)
{
	// The box now reaches 20 pixels past the last arrow, which ends at bar y 120. The press at bar
	// y 125 is therefore inside the box but on no part.
	_bar.set_box(Rect(0, 0, 10, 140));
	_w._win.mouse_down(Coord2D(15, 135), 1, 0);
	EXPECT_EQ(_bar.get_zone(), ScrollBar::Zone_NONE);
	EXPECT_EQ(_w._win.get_mouse_capturer(), &_bar);
	EXPECT_TRUE(_listener._event_arr.empty());
	_w._win.mouse_up(Coord2D(15, 135), 0);
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
}

TEST_F(ScrollBarTest, RefusedTimerLeavesOnlyThePressEventAndHidingEndsTheHold)
{
	// This bar is attached to no window, so the click is sent to it directly and no timer starts:
	// the press gives its one event and the id stays -1.
	ScrollBar loose;
	loose.set_arrow_inc_pic_up(_w._pics.make(Coord2D(0, 0), Coord2D(10, 10), arrow_col));
	loose.set_listener(&_listener);
	pengui::MouseClick click(Rect(5, 5, 5, 5), Coord2D(5, 5), pengui::MouseClick::MouseState_LEFT,
	                         pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
	loose.send_message(click);
	EXPECT_EQ(_listener._event_arr, std::vector<long> { 2 });
	EXPECT_EQ(loose.get_timer_id(), -1);

	_w._win.mouse_down(Coord2D(15, 15), 1, 0);
	ASSERT_NE(_w.only_timer(), -1);
	// Leaving the window in the middle of a hold has to clear the timer and give the mouse back
	// without waiting for a release.
	_w.detach(_bar);
	EXPECT_TRUE(_w._win.get_running_timers().empty());
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
	EXPECT_FALSE(_bar.is_capturing());
}

TEST_F(ScrollBarTest, HorizontalBarUsesXAndDisabledBarIgnoresPresses)
{
	ScrollBar bar;
	bar.set_direction(ScrollBar::Dir_H);
	bar.set_box(Rect(0, 0, 100, 10));
	bar.set_pix_len(100);
	bar.set_virtual_len(4);
	bar.set_slider_len(1);
	bar.set_slider_pos(1);   // pixels 25 to 50
	bar.set_listener(&_listener);
	_w.attach(bar, Coord2D(50, 100));
	// Window x 60 is track pixel 10, before the slider, so this pages toward the start. No arrow
	// pictures are set, and the track begins at the left edge of the bar.
	_w._win.mouse_down(Coord2D(60, 105), 1, 0);
	EXPECT_EQ(_listener._event_arr, std::vector<long> { 3 });
	_w._win.mouse_up(Coord2D(60, 105), 0);
	bar.disable();
	// Track pixel 80 is past the slider and would send a page event if the bar were enabled.
	_w._win.mouse_down(Coord2D(130, 105), 1, 0);
	EXPECT_EQ(_listener._event_arr.size(), 1u);
	EXPECT_EQ(_w._win.get_mouse_capturer(), nullptr);
	// The local bar is destroyed before the fixture's window, so it has to be taken out first.
	_w.detach(bar);
}

}  // namespace
