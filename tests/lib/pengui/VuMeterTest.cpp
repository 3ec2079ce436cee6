/*
 * Checks the LED, needle and rail meters through their level-to-opacity and level-to-angle
 * functions, the pixels they draw and the timers they run in a headless window. A drawing test
 * sets box and pictures, adds the meter to a panel and opens the window, then changes the level
 * with set_val_auto and redraws before it reads a pixel. The timer tests run the same cases for
 * the three meter types and read the window's table of running timers, which gains an entry on
 * show and loses it on hide, on a flag change or on destruction.
 */
#include "pengui/VuMeterLed.h"
#include "pengui/VuMeterNeedle.h"
#include "pengui/VuMeterRail.h"
#include "pengui/ShowObject.h"

#include "ControlWindow.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using pengui::Coord2D;
using pengui::Rect;
using pengui::VuMeterLed;
using pengui::VuMeterNeedle;
using pengui_test::argb;
using pengui_test::OwnedPic;

}  // namespace

TEST(VuMeterLedTest, OpacityFollowsALogarithmicCurve)
{
	struct Case
	{
		double _level;
		double _opacity;
	};
	// Levels outside 0 to 1 are clamped, and NaN counts as full scale. The points in between fit
	// log2(1 + 15 * level) / 4: at 0.2 this is log2(4) / 4 = 0.5.
	for (Case const& c : { Case { 0, 0 }, Case { 0.2, 0.5 }, Case { 1, 1 }, Case { 1.5, 1 },
	                       Case { -0.5, 0 }, Case { std::nan(""), 1 } })
	{
		SCOPED_TRACE(c._level);
		EXPECT_NEAR(VuMeterLed::compute_opacity(c._level), c._opacity, 1e-12);
	}
}

TEST(VuMeterNeedleTest, AngleIsProportionalToTheLevel)
{
	VuMeterNeedle needle;
	// Both values are in turns: a start angle and a signed sweep. Level 0 gives 0.3425 * 360 =
	// 123.3 degrees, and the sweep of -0.185 * 360 = -66.6 degrees brings level 1 to 56.7.
	// compute_angle() answers in radians.
	needle.set_angles(0.3425f, -0.185f);
	EXPECT_NEAR(needle.compute_angle(0) * 180 / M_PI, 123.3, 1e-4);
	EXPECT_NEAR(needle.compute_angle(1) * 180 / M_PI, 56.7, 1e-4);
}

// A 60 x 20 LED bar of opaque-alpha red over black.
TEST(VuMeterLedTest, LedBarIsBlendedWithTheLevel)
{
	OwnedPic grad(Coord2D(60, 20), argb(255, 0, 0, 0));
	OwnedPic led(Coord2D(60, 20), argb(255, 255, 0, 0));
	VuMeterLed meter;
	meter.set_box(Rect(0, 0, 60, 20));
	meter.set_graduation_pic(grad.pic());
	meter.set_led_pic(led.pic());
	meter.set_time_refresh(0.05);
	pengui_test::ControlWindow panel;
	panel.add(meter, Coord2D(10, 10));
	panel._win.open(nullptr);
	for (double level : { 0.0, 0.2, 1.0 })
	{
		meter.set_val_auto(level, 0);
		panel._win.draw_rect(Rect(0, 0, 320, 240));
		// Over a black graduation the red channel is the LED's opacity alone: 0, 128 and 255 for
		// the three levels. The tolerance of 2 leaves room for rounding in the blend.
		int const expect = int(std::lround(255 * VuMeterLed::compute_opacity(level)));
		EXPECT_NEAR(panel._win.get_pixel(30, 20).r, expect, 2) << level;
	}
	// The level is still 1 here, so red falls to 0 only because the picture is gone.
	meter.remove_led_pic();
	panel._win.draw_rect(Rect(0, 0, 320, 240));
	EXPECT_EQ(panel._win.get_pixel(30, 20).r, 0);
}

// The needle points to the right at angle 0, hot point on its left end.
TEST(VuMeterNeedleTest, NeedleTurnsAboutItsHotPoint)
{
	OwnedPic arrow(Coord2D(30, 3), argb(255, 255, 255, 255));
	VuMeterNeedle needle;
	// The box is centred on the local origin, so adding the needle at (100, 100) puts its hot
	// point on that window pixel.
	needle.set_box(Rect(-40, -40, 40, 40));
	needle.set_arrow_pic(arrow.pic(Coord2D(0, 1)));
	needle.set_angles(0.5f, -0.5f);   // level 0 points left, 1 right
	needle.set_radius(0);
	pengui_test::ControlWindow panel;
	panel.add(needle, Coord2D(100, 100));
	panel._win.open(nullptr);
	// 0.5 - 0.5 * 0.5 = 0.25 turn, which is 90 degrees. As y grows downwards, the needle covers
	// (100, 80), 20 pixels above the hot point and within its length of 30.
	needle.set_val_auto(0.5, 0);   // straight up
	panel._win.draw_rect(Rect(0, 0, 320, 240));
	EXPECT_GT(panel._win.get_pixel(100, 80).r, 200);
	EXPECT_EQ(panel._win.get_pixel(120, 100), pengui_test::ControlWindow::background());
	// Angle 0 now, so the two probed pixels swap roles, and the old position must show the
	// background again.
	needle.set_val_auto(1.0, 0);
	panel._win.draw_rect(Rect(0, 0, 320, 240));
	EXPECT_GT(panel._win.get_pixel(120, 100).r, 200);
	EXPECT_EQ(panel._win.get_pixel(100, 80), pengui_test::ControlWindow::background());
}

// The own timer runs while the meter is shown and its flag is on.
template <class Meter>
class VuMeterTimerTest : public ::testing::Test
{
protected:
	// The window stays closed here, so that a test can change the timer flag before the first
	// show.
	VuMeterTimerTest()
	{
		_meter_ptr->set_box(Rect(0, 0, 10, 10));
		_meter_ptr->set_listener(&_log);
		_log.set_ci(*_meter_ptr);
		_meter_ptr->set_time_refresh(0.05f);
		_panel.add(*_meter_ptr, Coord2D(5, 5));
	}
	std::size_t nbr_timers() const { return _panel._win.get_running_timers().size(); }

	// Members are destroyed in reverse order: the panel goes first, while the meter and its
	// listener still exist.
	pengui_test::ValueLog _log;
	std::unique_ptr<Meter> _meter_ptr = std::make_unique<Meter>();
	pengui_test::ControlWindow _panel;
};

using MeterTypes = ::testing::Types<VuMeterLed, VuMeterNeedle, pengui::VuMeterRail>;
// Each typed test below runs once per meter type. The fixture is a dependent base there, so its
// members must be reached through this->.
TYPED_TEST_SUITE(VuMeterTimerTest, MeterTypes);

TYPED_TEST(VuMeterTimerTest, ShownMeterTicksItsListenersUntilHidden)
{
	this->_panel._win.open(nullptr);
	ASSERT_EQ(this->nbr_timers(), 1u);
	int const id = this->_meter_ptr->get_timer_id();
	EXPECT_FLOAT_EQ(float(this->_panel._win.get_running_timers().at(id)), 0.05f);
	this->_panel._win.fire_timer(id);
	this->_panel._win.fire_timer(id);
	// Each tick reaches the listener, even though the level has not changed between the two.
	EXPECT_EQ(this->_log._event_arr, (std::vector<long> { 0, 0 }));
	this->_panel._win.close();
	EXPECT_EQ(this->nbr_timers(), 0u);
	EXPECT_EQ(this->_meter_ptr->get_timer_id(), -1);
}

TYPED_TEST(VuMeterTimerTest, WithoutItsOwnTimerShowingSetsNone)
{
	this->_meter_ptr->select_built_in_timer(false);
	this->_panel._win.open(nullptr);
	EXPECT_EQ(this->nbr_timers(), 0u);
	// Turned on while shown: starts at once.
	this->_meter_ptr->select_built_in_timer(true);
	EXPECT_EQ(this->nbr_timers(), 1u);
	// Turning the flag off while shown clears the timer at once, without waiting for a hide.
	this->_meter_ptr->select_built_in_timer(false);
	EXPECT_EQ(this->nbr_timers(), 0u);
}

TYPED_TEST(VuMeterTimerTest, TurnedOnWhileHiddenWaitsForTheNextShow)
{
	this->_meter_ptr->select_built_in_timer(false);
	this->_meter_ptr->select_built_in_timer(true);
	EXPECT_EQ(this->nbr_timers(), 0u);
	this->_panel._win.open(nullptr);
	EXPECT_EQ(this->nbr_timers(), 1u);
}

TYPED_TEST(VuMeterTimerTest, RefusedTimerIsAskedAgainAtTheNextShow)
{
	TypeParam orphan;
	// The orphan is in no window, so nothing accepts its request and its id stays at -1.
	orphan.activate_vu();
	EXPECT_EQ(orphan.get_timer_id(), -1);
	this->_panel._win.open(nullptr);
	this->_meter_ptr->activate_vu();   // already set: nothing more
	EXPECT_EQ(this->nbr_timers(), 1u);
}

// The meter goes while still in its group, whose window sees the ClearTimer;
// the group is not used afterwards.
TYPED_TEST(VuMeterTimerTest, DestroyingAShownMeterClearsItsTimer)
{
	pengui::CtrlGroupItem group;
	pengui::headless::WindowImpl win(Coord2D(50, 50));
	win.set_ctrl_group_root(group);
	auto meter_ptr = std::make_unique<TypeParam>();
	meter_ptr->set_time_refresh(0.1f);
	group.push_back(*meter_ptr);
	// Show is sent straight to the meter, as the window is never opened in this test.
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	meter_ptr->send_message(show);
	ASSERT_EQ(win.get_running_timers().size(), 1u);
	meter_ptr.reset();
	EXPECT_TRUE(win.get_running_timers().empty());
}
