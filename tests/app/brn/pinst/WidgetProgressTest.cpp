#include "WidgetTestKit.h"

#include "lib/brn/zani/ZaniTestKit.h"

#include "brn/pinst/WidgetProgress.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using brn::pinst::Engine;
using brn::pinst::WidgetProgress;
using pinst_test::WidgetTest;
using plx_test::ZaniVideo;

namespace
{

constexpr uint32_t BAR_BLUE = 0xFF1E1EC8;
constexpr uint32_t HALF_BAR_BLUE = 0xFF8E8EE3;  // at half opacity over white
constexpr uint32_t BAR_WHITE = 0xFFFFFF;

// A bar 160 x 8 at (10, 40) of a picture 20 x 8 whose two ends are 5 wide.
class WidgetProgressTest : public WidgetTest
{
protected:
	void SetUp() override
	{
		WidgetTest::SetUp();
		create_window(200, 100);
		add_png("bar.png", 20, 8, BAR_BLUE);
		_ref = make_bar();
		_bar = find<WidgetProgress>(_ref);
		ASSERT_NE(nullptr, _bar);
	}

	int32_t make_bar()
	{
		return std::stoi(cmd(Engine::EventType_GUI_CREATE_PROGRESS,
			{ "rsrc://bar", int32_t(5), int32_t(0), int32_t(10), int32_t(8), int32_t(10), int32_t(40), int32_t(160), int32_t(8) }));
	}

	void progress(float fraction) { cmd(Engine::EventType_PRIV_PROGRESS, { fraction }); }
	// Draws the frame at time t.
	void at(double t)
	{
		_t = t;
		ZaniVideo::frame(t);
		ZaniVideo::frame(t);
	}
	int drawn_width()
	{
		int x = 10;
		while (x < 200 && (pixel(float(x), 44) & 0xFFFFFF) != BAR_WHITE)
		{
			++ x;
		}
		return x - 10;
	}

	int32_t _ref = 0;
	WidgetProgress* _bar = nullptr;
};

}  // namespace

// The bar's width follows the fraction of its size, never below the
// picture's fixed ends and never past its size: fractions outside 0 to 1
// are taken into it, NaN as nothing done.
TEST_F(WidgetProgressTest, TheWidthFollowsTheFractionWithinItsSize)
{
	sync();
	struct Case
	{
		float fraction;
		int width;
	};
	const Case cases [] = {
		{ 0.f, 10 },
		{ 0.5f, 80 },
		{ 1.f, 160 },
		{ 0.03f, 10 },
		{ 2.f, 160 },
		{ -1.f, 10 },
		{ std::numeric_limits<float>::infinity(), 160 },
		{ std::numeric_limits<float>::quiet_NaN(), 10 },
		{ 0.25f, 40 },
	};
	for (Case const& c : cases)
	{
		progress(c.fraction);
		at(_t + 1);
		EXPECT_EQ(c.width, drawn_width()) << c.fraction;
	}
	// Two fractions in one pass: the second is drawn.
	progress(0.5f);
	progress(0.75f);
	at(_t + 1);
	EXPECT_EQ(120, drawn_width());
}

// Hidden until the synchronize; from then on it glows, its opacity swinging
// between 1 and 0.5 once a second, until stop_glowing fades it back to
// opaque within half a second.
TEST_F(WidgetProgressTest, ItGlowsFromShowUntilStopGlowing)
{
	progress(1.f);
	at(_t + 1);
	EXPECT_EQ(BAR_WHITE, pixel(50, 44) & 0xFFFFFF);
	sync();
	const double shown = _t + 1;
	at(shown);
	struct Case
	{
		double dt;
		uint32_t argb;
	};
	for (Case const& c : { Case { 0.5, HALF_BAR_BLUE }, Case { 1.0, BAR_BLUE }, Case { 2.5, HALF_BAR_BLUE }, Case { 3.0, BAR_BLUE } })
	{
		at(shown + c.dt);
		EXPECT_TRUE(pinst_test::near_rgb(c.argb, pixel(50, 44))) << c.dt;
	}
	at(shown + 3.5);
	const double stopped = shown + 3.5;
	cmd(Engine::EventType_GUI_PROGRESS_STOP_GLOWING, { _ref });
	at(stopped);
	at(stopped + 0.25);
	const uint32_t mid = pixel(50, 44);
	EXPECT_FALSE(pinst_test::near_rgb(BAR_BLUE, mid));
	EXPECT_FALSE(pinst_test::near_rgb(HALF_BAR_BLUE, mid));
	for (double dt : { 0.5, 1.0, 1.5, 4.0 })
	{
		at(stopped + dt);
		EXPECT_TRUE(pinst_test::near_rgb(BAR_BLUE, pixel(50, 44))) << dt;
	}
}

// stop_glowing before the bar is shown leaves it opaque; the show that
// follows starts the glow.
TEST_F(WidgetProgressTest, StopGlowingBeforeShowStillLetsShowStartTheGlow)
{
	cmd(Engine::EventType_GUI_PROGRESS_STOP_GLOWING, { _ref });
	progress(1.f);
	at(_t + 1);
	sync();
	const double shown = _t + 1;
	at(shown);
	at(shown + 0.5);
	EXPECT_TRUE(pinst_test::near_rgb(HALF_BAR_BLUE, pixel(50, 44)));
}

// Progress goes to the bar created last, and nowhere once it is released.
TEST_F(WidgetProgressTest, OnlyTheBarCreatedLastTakesProgress)
{
	const int32_t last = make_bar();
	progress(0.5f);
	EXPECT_EQ(0.f, _bar->get_progress());
	EXPECT_EQ(0.5f, find<WidgetProgress>(last)->get_progress());
	cmd(Engine::EventType_GUI_RELEASE, { last });
	sync();
	EXPECT_EQ(nullptr, find<WidgetProgress>(last));
	progress(0.75f);
	EXPECT_EQ(0.f, _bar->get_progress());
}

// A released bar goes at the synchronize although its glow loops for ever.
// Installs one after the other make one bar: each fills its span, by
// weight; a span that makes no sense is the whole bar.
TEST_F(WidgetProgressTest, EachInstallFillsItsSpanOfOneBar)
{
	const struct
	{
		int32_t from, to, of;
		float fraction;
		float shown;
	} cases [] = {
		{ 0, 60, 100, 0.f, 0.f },
		{ 0, 60, 100, 0.5f, 0.3f },
		{ 0, 60, 100, 1.f, 0.6f },
		{ 60, 100, 100, 0.f, 0.6f },
		{ 60, 100, 100, 1.f, 1.f },
		{ 0, 0, 0, 0.25f, 0.25f },
		{ 60, 40, 100, 0.5f, 0.5f },
		{ 0, 150, 100, 0.5f, 0.5f },
		{ -10, 50, 100, 0.5f, 0.5f },
	};
	for (auto const& c : cases)
	{
		cmd(Engine::EventType_GUI_SET_PROGRESS_SPAN, { _ref, c.from, c.to, c.of });
		progress(c.fraction);
		EXPECT_FLOAT_EQ(c.shown, _bar->get_progress()) << c.from << ".." << c.to << " of " << c.of << " at " << c.fraction;
	}
	EXPECT_TRUE(_log.has(brn::zlog::Debugger::Level_INFO, "The progress bar shows 60 %"));
}

TEST_F(WidgetProgressTest, AReleasedBarLeavesTheWindowWhileGlowing)
{
	progress(1.f);
	sync();
	const double shown = _t + 1;
	at(shown);
	at(shown + 0.25);
	ASSERT_NE(BAR_WHITE, pixel(50, 44) & 0xFFFFFF);
	cmd(Engine::EventType_GUI_RELEASE, { _ref });
	sync();
	_bar = nullptr;
	for (double dt : { 0.5, 1.0, 3.25 })
	{
		at(shown + dt);
		EXPECT_EQ(BAR_WHITE, pixel(50, 44) & 0xFFFFFF) << dt;
	}
}
