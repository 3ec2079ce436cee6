/*
 * Checks how a meter turns a level into the visible part of its rail picture, and how its timer
 * asks for levels. The drawing tests set a value, redraw into a buffer filled with a known colour
 * and measure the area that holds the rail's colour; one test does the same through a window to
 * check placement. The timer tests send ticks directly or read the window's table of running
 * timers. The clip worked out for one value stays in the meter, so the order of draws on one
 * object matters.
 */
#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/VuMeterRail.h"

#include "ControlWindow.h"
#include "MemBuffer.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::Rect;
using pengui::VuMeterRail;
using pengui_test::argb;
using pengui_test::MemBuffer;
using pengui_test::OwnedPic;

// Three distinct opaque colours, so that a pixel tells by itself whether the rail, the graduation
// or nothing was drawn there.
AlphaRGB const rail_col = argb(255, 250, 0, 0);
AlphaRGB const grad_col = argb(255, 0, 0, 250);
AlphaRGB const under_col = argb(255, 1, 1, 1);

// Makes redraw() public, so that a test can draw without a window.
class Rail : public VuMeterRail
{
public:
	using VuMeterRail::redraw;
};

// The rectangle of buffer pixels that hold the rail's colour, empty when none.
Rect rail_area(MemBuffer& buf)
{
	Coord2D const size = buf.get_size();
	// Starts inside out, with left and top at the far edge and right and bottom at 0, so the first
	// match sets all four sides. Right and bottom are one past the last match. With no match left
	// stays above right, and the empty rectangle is returned.
	Rect r(size.x, size.y, 0, 0);
	for (int y = 0; y < size.y; ++y)
	{
		for (int x = 0; x < size.x; ++x)
		{
			if (buf.at(x, y) == rail_col)
			{
				r = Rect(std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
				         std::max(r.bottom, y + 1));
			}
		}
	}
	return (r.left < r.right) ? r : Rect();
}

Rect draw(Rail& rail, Coord2D const& size, double val)
{
	// The value must be set before the redraw, which draws the part of the rail that matches it.
	rail.set_val_auto(val, 0);
	MemBuffer buf(size, under_col);
	pengui::Redraw msg(buf, Rect(0, 0, size.x, size.y));
	EXPECT_EQ(0, rail.redraw(msg));
	return rail_area(buf);
}

double const nan = std::numeric_limits<double>::quiet_NaN();
double const inf = std::numeric_limits<double>::infinity();

// Rails 58 x 30: along x the bar is columns, along y rows, counted from the
// end the amplitude's sign picks.
TEST(VuMeterRailDraw, DrawsThePartOfTheRailThatMatchesTheLevel)
{
	Coord2D const size(58, 30);
	OwnedPic const pic(size, rail_col);
	struct Case { int type; float amp; double val; Rect drawn; };
	// The lit part is the level times the size of the amplitude, limited to 0 to 1: 0.25 x 2
	// lights half of 58 columns, 29. A negative amplitude lights from the far end and rounds the
	// start down: 30 - 7.5 = 22.5 starts at row 22, and level 0.01 still lights column 57.
	Case const cases [] = {
		{ 0, 1, 0.5, Rect(0, 0, 29, 30) },
		{ 0, 1, 0, Rect() },
		{ 0, 1, 1, Rect(0, 0, 58, 30) },
		{ 0, 1, 3, Rect(0, 0, 58, 30) },
		{ 0, 1, -0.5, Rect() },
		{ 0, 2, 0.25, Rect(0, 0, 29, 30) },
		{ 0, 0, 0.9, Rect() },
		{ 0, -1, 0.5, Rect(29, 0, 58, 30) },
		{ 0, -1, 0.01, Rect(57, 0, 58, 30) },
		{ 0, -1, 0, Rect() },
		{ 0, -0.5, 4, Rect(0, 0, 58, 30) },
		{ 1, 1, 0.5, Rect(0, 0, 58, 15) },
		{ 1, -1, 0.25, Rect(0, 22, 58, 30) },
		{ 1, -1, 1, Rect(0, 0, 58, 30) },
		{ 1, -1, 1.5, Rect(0, 0, 58, 30) },
		{ 1, -1, -0.2, Rect() },
		// Not a number shows silence, from either end; infinities are the
		// ends of the scale.
		{ 0, 1, nan, Rect() },
		{ 0, -1, nan, Rect() },
		{ 1, -1, nan, Rect() },
		{ 1, 1, inf, Rect(0, 0, 58, 30) },
		{ 1, 1, -inf, Rect() },
		{ 1, -1, inf, Rect(0, 0, 58, 30) },
		{ 0, 0, inf, Rect() },
		{ 0, std::numeric_limits<float>::quiet_NaN(), 0.5, Rect() },
	};
	for (Case const& c : cases)
	{
		// A new rail for each case, since a clip left from the case before could hide a failure.
		Rail rail;
		rail.set_type(c.type);
		rail.set_amplitude(c.amp);
		rail.set_rail_pic(pic.pic());
		EXPECT_EQ(c.drawn, draw(rail, size, c.val)) << c.type << " " << c.amp << " " << c.val;
	}
}

TEST(VuMeterRailDraw, TheGraduationIsDrawnUnderTheRailWhateverTheLevel)
{
	Coord2D const size(20, 10);
	OwnedPic const rail_pic(size, rail_col);
	OwnedPic const grad_pic(size, grad_col);
	Rail rail;
	rail.set_type(0);
	rail.set_graduation_pic(grad_pic.pic());
	rail.set_rail_pic(rail_pic.pic());
	EXPECT_EQ(3u, rail.get_pic_flags());

	// At 0.5 the rail covers columns 0 to 9 of 20, so x = 2 shows the rail and x = 15 the
	// graduation. The case without a rail picture has to come last, because the loop doesn't put
	// the picture back.
	struct Case { double val; bool rail_flag; AlphaRGB at_2; AlphaRGB at_15; };
	Case const cases [] = {
		{ 0.5, true, rail_col, grad_col },
		{ 0, true, grad_col, grad_col },
		{ 1, false, grad_col, grad_col },
	};
	for (Case const& c : cases)
	{
		if (! c.rail_flag)
		{
			rail.remove_rail_pic();
		}
		rail.set_val_auto(c.val, 0);
		MemBuffer buf(size, under_col);
		pengui::Redraw msg(buf, Rect(0, 0, 20, 10));
		rail.redraw(msg);
		EXPECT_EQ(c.at_2, buf.at(2, 5)) << c.val;
		EXPECT_EQ(c.at_15, buf.at(15, 5)) << c.val;
	}

	// With neither picture, nothing is drawn.
	rail.remove_graduation_pic();
	// The flags were 3 with both pictures set and are 0 once both are removed.
	EXPECT_EQ(0u, rail.get_pic_flags());
	MemBuffer buf(size, under_col);
	pengui::Redraw msg(buf, Rect(0, 0, 20, 10));
	rail.redraw(msg);
	EXPECT_EQ(under_col, buf.at(2, 5));
	EXPECT_EQ(under_col, buf.at(15, 5));
}

// Another type keeps the clip the rail had: at first the whole picture.
TEST(VuMeterRailDraw, AnUnknownTypeKeepsTheLastClip)
{
	// One rail goes through all the steps, because each expected clip depends on the one before.
	// Type 0 at 0.25 leaves 10 of 40 columns; at 0.9 it would give 36, but type 7 leaves the 10 as
	// they are.
	Coord2D const size(40, 8);
	OwnedPic const pic(size, rail_col);
	Rail rail;
	rail.set_rail_pic(pic.pic());
	rail.set_type(2);
	EXPECT_EQ(Rect(0, 0, 40, 8), draw(rail, size, 0.1));
	rail.set_type(0);
	EXPECT_EQ(Rect(0, 0, 10, 8), draw(rail, size, 0.25));
	rail.set_type(7);
	EXPECT_EQ(Rect(0, 0, 10, 8), draw(rail, size, 0.9));
	EXPECT_EQ(Rect(0, 0, 10, 8), rail.get_rail_clip());
}

// In a window: the usual meter, rising from the bottom of a rail placed with
// its hot point, in the control's own coordinates.
TEST(VuMeterRailDraw, AVerticalMeterRisesFromTheBottomWhereItIsPlaced)
{
	OwnedPic const pic(Coord2D(6, 40), rail_col);
	VuMeterRail rail;
	rail.set_box(Rect(0, 0, 6, 40));
	// The negative amplitude makes the bar start from the bottom. No type is set, so this relies
	// on the meter being vertical by default.
	rail.set_amplitude(-1);
	rail.set_rail_pic(pic.pic());
	pengui_test::ControlWindow panel;
	panel.add(rail, Coord2D(30, 20));
	panel._win.open(nullptr);
	rail.set_val_auto(0.25, 0);
	panel._win.draw_rect(Rect(0, 0, 320, 240));
	// A level of 0.25 lights 10 of the 40 rows, 30 to 39 in the control, and so 50 to 59 in the
	// window. The control covers x from 30 to 35, which leaves x = 36 and row 60 to the
	// background.
	EXPECT_EQ(pengui_test::ControlWindow::background(), panel._win.get_pixel(32, 20 + 29));
	EXPECT_EQ(rail_col, panel._win.get_pixel(32, 20 + 30));
	EXPECT_EQ(rail_col, panel._win.get_pixel(35, 20 + 39));
	EXPECT_EQ(pengui_test::ControlWindow::background(), panel._win.get_pixel(36, 20 + 39));
	EXPECT_EQ(pengui_test::ControlWindow::background(), panel._win.get_pixel(32, 20 + 40));
}

// A tick from a shared timer is a tick like the meter's own.
TEST(VuMeterRailTimer, EveryTickAsksTheListenersForTheLevel)
{
	VuMeterRail rail;
	pengui_test::ValueLog log;
	rail.set_listener(&log);
	rail.select_built_in_timer(false);
	// The meter runs no timer of its own here, and this arbitrary identifier still counts as a
	// tick.
	pengui::Notify tick(12345, 0.0);
	rail.send_message(tick);
	rail.send_message(tick);
	// Two ticks give two events of code 0, and the identifier of -1 below shows that no timer was
	// started.
	EXPECT_EQ((std::vector<long> { 0, 0 }), log._event_arr);
	EXPECT_EQ(-1, rail.get_timer_id());
}

// The period is asked for when the timer is set, not later.
TEST(VuMeterRailTimer, ANewPeriodWaitsForTheNextTimer)
{
	VuMeterRail rail;
	rail.set_box(Rect(0, 0, 4, 4));
	rail.set_time_refresh(0.05f);
	pengui_test::ControlWindow panel;
	panel.add(rail, Coord2D(0, 0));
	panel._win.open(nullptr);
	rail.activate_vu();
	ASSERT_EQ(1u, panel._win.get_running_timers().size());
	rail.set_time_refresh(0.2f);
	// The running timer keeps 0.05 although 0.2 has been set.
	EXPECT_FLOAT_EQ(0.05f, float(panel._win.get_running_timers().at(rail.get_timer_id())));
	rail.deactivate_vu();
	EXPECT_TRUE(panel._win.get_running_timers().empty());
	rail.activate_vu();
	// The identifier is read again, since the second activation made a new timer, and that one has
	// the new period.
	EXPECT_FLOAT_EQ(0.2f, float(panel._win.get_running_timers().at(rail.get_timer_id())));
}

}  // namespace
