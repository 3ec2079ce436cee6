/*
 * Checks how the duration of a preset morph is chosen, shown and used. The fader position maps to
 * seconds on a log scale, and a typed time is scanned, limited and sent through the fader before
 * it is shown, so that fader, text box and transition time agree. One test then runs a whole morph
 * on a clock advanced by hand, and the last one feeds mutated text to the fuzz target for typed
 * times.
 */
#include "app/synth/support/PresetPaneBank.h"

#include "synth/editor/PresetTimeDisplayListener.h"
#include "synth/editor/PresetTimeFaderListener.h"

#include "fuzz/Targets.h"
#include "lib/pengui/ManualClock.h"
#include "support/FuzzCases.h"

#include <gtest/gtest.h>

#include <cmath>

using plx_test::PresetPaneRig;
using plx_test::fill_pane_bank;
using plx_test::same_values;

TEST(PresetTimeFaderListener, positions_map_to_0_to_99_seconds_on_a_log_scale)
{
	struct Case
	{
		double pos;
		double time_s;
	};
	// The pairs fit time = 100^pos - 1: position 0.5 gives 10 - 1 = 9 and position 0.25 gives the
	// square root of 10 minus 1, about 2.16. The - 1 is what makes position 0 mean exactly 0 s.
	for (Case const& c : { Case { 0, 0 }, Case { 0.5, 9 }, Case { 1, 99 }, Case { 0.25, std::sqrt(10.0) - 1 } })
	{
		SCOPED_TRACE(c.pos);
		EXPECT_NEAR(c.time_s, PresetTimeFaderListener::denormalize_time(c.pos), 1e-12);
		EXPECT_NEAR(c.pos, PresetTimeFaderListener::normalize_time(c.time_s), 1e-12);
	}
	for (double t = 0; t <= 99; t += 0.37)
	{
		// The tolerance grows with t + 1, the quantity the log scale works on, because rounding
		// errors there are relative.
		EXPECT_NEAR(t, PresetTimeFaderListener::denormalize_time(PresetTimeFaderListener::normalize_time(t)), 1e-12 * (t + 1));
	}
}

TEST(PresetTimeFaderListener, the_fader_sets_the_transition_time_and_shows_it)
{
	PresetPaneRig rig;
	struct Case
	{
		double pos;
		float time_s;
		char const* text;
	};
	for (Case const& c : { Case { 0.5, 9, "9" }, Case { 1, 99, "99" }, Case { 0, 0, "0" } })
	{
		SCOPED_TRACE(c.pos);
		rig.panel.use_fader().set_val_user(c.pos, 0);
		EXPECT_NEAR(c.time_s, rig.trans_time(), 1e-5);
		EXPECT_STREQ(c.text, rig.panel.use_time_tb().get_text());
	}
}

TEST(PresetTimeDisplayListener, prints_in_its_format)
{
	PresetPaneRig rig;
	PresetTimeDisplayListener& disp = *rig.use_pane().use_toolkit().use_time_display_listener();
	struct Case
	{
		int decimals;
		int width;
		bool flag;
		double time_s;
		char const* text;
	};
	// Halves round up, so 0.5 prints as 1 and 12.5 as 13, where rounding to even would give 0 and
	// 12. A short text is filled up to the width with zeros on the left or, with the flag, with
	// spaces on the right. The width counts the decimal point: 05.0 is four characters. Print
	// itself has no upper limit, as 150 shows.
	const Case cases[] = {
		{ 0, 0, false, 0, "0" },
		{ 0, 0, false, 0.5, "1" },
		{ 0, 0, false, 99, "99" },
		{ 0, 0, false, 150, "150" },
		{ 0, 0, false, 12.5, "13" },
		{ 0, 0, false, 9, "9" },
		{ 0, 3, false, 7, "007" },
		{ 0, 3, true, 7, "7  " },
		{ 1, 4, false, 5, "05.0" },
		{ 1, 4, true, 5, "5.0 " },
		{ 2, 0, false, 0.5, "0.50" },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.text);
		rig.use_pane().set_nbr_decimal_digits_for_trans_time(c.decimals);
		rig.use_pane().set_digits_width_for_trans_time(c.width, c.flag);
		disp.print_time(c.time_s);
		EXPECT_STREQ(c.text, rig.panel.use_time_tb().get_text());
	}
}

// Typing goes through the fader: the box then shows what the fader holds.
TEST(PresetTimeDisplayListener, a_typed_time_moves_the_fader_within_0_to_99_seconds)
{
	struct Case
	{
		char const* typed;
		double time_s;
		char const* shown;
	};
	// Numbers are limited to 0 to 99, so 150, inf and 1e300 become 99 and -3 becomes 0. Text
	// without a number, and nan, count as 0, and what follows a number is ignored, as in "2 s".
	// Only the display is rounded: 12.5 shows as 13 but stays 12.5.
	const Case cases[] = {
		{ "0", 0, "0" },
		{ "0.5", 0.5, "1" },
		{ "99", 99, "99" },
		{ "150", 99, "99" },
		{ "12.5", 12.5, "13" },
		{ "-3", 0, "0" },
		{ "abc", 0, "0" },
		{ "", 0, "0" },
		{ "nan", 0, "0" },
		{ "-nan", 0, "0" },
		{ "inf", 99, "99" },
		{ "2 s", 2, "2" },
		{ "1e300", 99, "99" },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(c.typed);
		PresetPaneRig rig;
		// Starts from 40 so that an expected 0 has to come from the typed text and cannot be the
		// initial state.
		rig.type(rig.panel.use_time_tb(), "40");
		rig.type(rig.panel.use_time_tb(), c.typed);
		EXPECT_NEAR(c.time_s, rig.trans_time(), 1e-5 * (c.time_s + 1));
		EXPECT_NEAR(PresetTimeFaderListener::normalize_time(c.time_s), rig.panel.use_fader().get_val(), 1e-12);
		EXPECT_STREQ(c.shown, rig.panel.use_time_tb().get_text());
		EXPECT_EQ(c.time_s, PresetTimeDisplayListener::scan_time(c.typed));
	}
	// Not a validation: nothing happens.
	PresetPaneRig rig;
	rig.panel.use_time_tb().set_text("50");
	rig.panel.use_time_tb().send_custom_event(pengui::TextBox::EVENT_CLICKED, nullptr);
	EXPECT_EQ(0.0f, rig.trans_time());
}

// A 2 s morph ticked by hand every 0.1 s: the gliding parameters move in a
// straight line and the last tick lands exactly on the slot.
TEST(PresetGuiInterpolatorPane, a_slot_morphs_over_the_fader_time_and_ends_on_it)
{
	// Declared before the rig, so the manual time is in place when the rig is built and outlives
	// it.
	pengui_test::ManualClock clock(1000);
	PresetPaneRig rig;
	fill_pane_bank(rig);
	// Both programs are copied, because the morph changes the DSP part's program while the test
	// still needs its ends.
	const mppi::ProgramSlot start = rig.dsp_program();
	const mppi::ProgramSlot target = rig.bank() [6];
	int probe = -1;
	for (int i = 0; i < start.get_nbr_param() && probe < 0; ++i)
	{
		// A difference above 0.3 keeps the two ends far apart compared with the 1e-3 tolerance:
		// one tick before the last checked one, the value is still clearly off the target.
		if (plx_test::is_gliding(*rig.dsp_f.dsp, i) && std::fabs(target.get_param(i) - start.get_param(i)) > 0.3f)
		{
			probe = i;
		}
	}
	ASSERT_GE(probe, 0);

	rig.type(rig.panel.use_time_tb(), "2");
	ASSERT_NEAR(2.0f, rig.trans_time(), 1e-5);
	rig.press_slot(6);
	const int timer_id = rig.morph_timer_id();
	ASSERT_NE(-1, timer_id);
	// The name changes as soon as the slot is pressed; only the parameters take time.
	EXPECT_STREQ("Slot 6", rig.dsp_f.dsp->get_program_name().c_str());

	int nbr_tick = 0;
	// The limit of 40 ticks, twice the expected number, ends the loop if the morph never stops its
	// timer.
	while (rig.morph_timer_id() != -1 && nbr_tick < 40)
	{
		clock.advance(0.1);
		ASSERT_TRUE(rig.win.fire_timer(timer_id));
		++nbr_tick;
		const float val = rig.dsp_program().get_param(probe);
		// Ten ticks of 0.1 s are 1 s, half of the 2 s morph, so a straight line must be at the
		// mean of both ends.
		if (nbr_tick == 10)
		{
			const float half = (start.get_param(probe) + target.get_param(probe)) / 2;
			EXPECT_NEAR(half, val, 1e-3);
		}
		if (nbr_tick < 19)
		{
			EXPECT_NE(target.get_param(probe), val) << nbr_tick;
		}
	}
	// 2 s at 0.1 s a tick, give or take the float rounding of the time.
	EXPECT_GE(nbr_tick, 20);
	EXPECT_LE(nbr_tick, 21);
	// Covers all the values, not just the probe, and without the morph having to be fired again
	// after its timer is gone.
	EXPECT_TRUE(same_values(target, rig.dsp_program()));
	EXPECT_FALSE(rig.use_mgr().use_interpolator().is_interpolating());
}

TEST(PresetTimeMutation, any_typed_text_gives_a_time_within_range_and_a_bounded_display)
{
	// Runs the fuzz target as an ordinary test case, so a failing input shows up in the normal
	// test run too.
	plx_test::run_mutation_cases(plx_fuzz::morph_time_text, 53);
}
