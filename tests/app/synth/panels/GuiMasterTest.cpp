/*
 * Drives the master panel of a real editor and checks what reaches the synthesizer, the keyboard
 * manager and the controls. The tests act on one side and read the other: a knob, spin or typed
 * text must change the DSP or a hidden parameter at once, while the channel box and the meter
 * needles catch up when a test fires the slow or the fast timer by hand. The scans, scales and
 * thresholds behind the listeners are also called directly, with tables of edge values. A fixture
 * built anew in the tests that need an editor keeps channel, peaks and knob positions from leaking
 * between them.
 */
#include "fuzz/Targets.h"
#include "support/FuzzCases.h"
#include "app/synth/support/GuiRootFixture.h"

#include "synth/presets/ChunkField.h"
#include "synth/effects/Effect.h"
#include "synth/panels/GuiMaster.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/panels/MidiChCtrlListener.h"
#include "synth/panels/MidiChTbListener.h"
#include "synth/panels/SlideTimeCtrlListener.h"
#include "synth/panels/SlideTimeTbListener.h"
#include "synth/panels/VuMeterBandListener.h"
#include "synth/panels/VuMeterMainListener.h"
#include "synth/panels/VuMeterMixListener.h"
#include "synth/panels/vu_meter_fnc.h"

#include "mppi/midi/MidiGuiKbdMgrInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/TimerMultiClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

using plx_test::GuiRootFixture;

// The on-screen keyboard's manager as the channel listeners see it.
class KbdMgrSpy : public mppi::MidiGuiKbdMgrInterface
{
public:
	// Starts at a number that is no channel, so a check against 0 to 15 can hold just when a call
	// has arrived.
	int _chn = -100;
protected:
	void do_set_channel(int chn) override { _chn = chn; }
	void do_note_on_user(int, float) override {}
	void do_note_off_user(int) override {}
	void do_all_notes_off_user() override {}
	void do_set_pitch_bend_range_user(float) override {}
	void do_set_pitch_bend_pos_user(float) override {}
	void do_set_mod_wheel_user(float) override {}
	void do_note_on_auto(int) override {}
	void do_note_off_auto(int) override {}
	void do_all_notes_off_auto() override {}
	void do_set_pitch_bend_auto(float) override {}
	void do_set_mod_wheel_auto(float) override {}
	void do_set_auto_source(mppi::MidiKbdOutbox*) override {}
};

// Bundles an open editor, its DSP and the keyboard spy. Members initialise in the order they are
// declared, and master and dsp are references taken out of f, so f has to stay ahead of them.
struct MasterFixture
{
	GuiRootFixture f;
	KbdMgrSpy kbd;
	GuiMaster& master = f.gui->use_gui_master();
	JXVarnixDsp& dsp = *f.dsp_f.dsp;

	MasterFixture()
	{
		f.gui->set_kbd_mgr(&kbd);
		f.gui->open(nullptr);
	}

	// get_val() of the result reads in the parameter's own units, such as 17 voices, while
	// get_norm_val() gives the 0 to 1 position that the knobs use.
	mppi::NormalizedParamInterface& hidden(int index) { return f.gui->use_hp_gui_mgr().use_param_ref(index); }
	// Both steps are needed: setting the text applies nothing by itself, and the listener reads
	// the box when the event comes.
	void type(pengui::TextBox& box, char const* text_0)
	{
		box.set_text(text_0);
		box.send_custom_event(pengui::TextBox::EVENT_TEXT_ENTERED, nullptr);
	}
	// Timers are fired by their id, so no real time passes and a test can look at the state before
	// and after a tick. This one refreshes the channel box; the fast one below refreshes the
	// needles.
	void tick_slow() { f.win.fire_timer(f.gui->use_timer_multi_client_slow().get_timer_id()); }
	void tick_fast() { f.win.fire_timer(f.gui->use_timer_multi_client_fast().get_timer_id()); }
	std::string chn_text() { return master.use_chn_tb().get_text(); }
};

// Channels count from 0 and Omni is -1, so a number typed as 5 gives 4. Omni wins over a channel
// name in the same text, names ignore case and may stand inside other text, and a bare number is
// limited to the range instead of being refused.
TEST(GuiMasterChannel, a_text_names_the_exact_or_longest_channel_omni_or_a_limited_number)
{
	struct Case { char const* text; int chn; bool ok; };
	// "CH 12" also contains "CH 1", so the longest name has to win: 11, not 0. In "xx ch 123" the
	// longest name found is "ch 12", again 11. A bare "17" is limited to 16 and gives 15, "0"
	// gives -1, and numbers too long for an integer end at the limit on their side.
	Case const case_arr[] = {
		{ "Omni", -1, true }, { "oMnI", -1, true }, { "  omni ch 5", -1, true },
		{ "CH 1", 0, true }, { "ch 3", 2, true }, { "CH 12", 11, true }, { "Ch 16", 15, true },
		{ "CH 10", 9, true }, { "xx ch 123", 11, true },
		{ "5", 4, true }, { "12", 11, true }, { " 16", 15, true }, { "17", 15, true }, { "40", 15, true },
		{ "1", 0, true }, { "0", -1, true }, { "-5", -1, true },
		{ "99999999999999999999999", 15, true }, { "-99999999999999999999999", -1, true },
		{ "abc", -1, false }, { "", -1, false }, { "CH", -1, false },
	};
	for (Case const& c : case_arr)
	{
		// Cleared before each scan because a scan that fails does not write the flag; a leftover
		// true from the previous case would pass for success.
		bool ok = false;
		EXPECT_EQ(MidiChListenerBase::scan_ch_val(c.text, ok), c.chn) << '"' << c.text << '"';
		EXPECT_EQ(ok, c.ok) << '"' << c.text << '"';
	}
	// A failed scan leaves the flag as the caller set it.
	bool ok = true;
	EXPECT_EQ(MidiChListenerBase::scan_ch_val("nothing", ok), -1);
	EXPECT_TRUE(ok);
}

TEST(GuiMasterChannel, damaged_channel_texts_still_name_a_channel)
{
	// The test asserts nothing itself: whatever is checked about the damaged texts is checked in
	// the runner and the target.
	plx_test::run_mutation_cases(plx_fuzz::channel_text, 45);
}

TEST(GuiMasterChannel, names_print_cut_to_the_buffer)
{
	char buf [64];
	MidiChListenerBase::print_val(buf, 64, -1);
	EXPECT_STREQ(buf, "Omni");
	MidiChListenerBase::print_val(buf, 64, 15);
	EXPECT_STREQ(buf, "CH 16");
	// Channel 11 prints as "CH 12". A size of 4 leaves room for three characters and the
	// terminating zero, so the digits are dropped and "CH " remains.
	MidiChListenerBase::print_val(buf, 4, 11);
	EXPECT_STREQ(buf, "CH ");
}

TEST(GuiMasterChannel, each_spin_step_is_one_of_the_17_channel_values)
{
	MasterFixture m;
	pengui::Spin& spin = m.master.use_chn_spin();
	double val = 0;
	ASSERT_TRUE(spin.set_val_user(val, 0));
	EXPECT_EQ(m.dsp.get_synth_channel(), -1);
	// Omni is -1 for the synthesizer, but the keyboard has to play on a real channel and is given
	// 0.
	EXPECT_EQ(m.kbd._chn, 0);
	EXPECT_EQ(m.chn_text(), "Omni");
	// Position 0 is Omni and step k selects channel k - 1, so sixteen steps lead from Omni to "CH
	// 16". The step starts from the spin's own value, which shows that errors do not add up on the
	// way; the check after the loop wants the end at 1.
	for (int k = 1; k <= 16; ++k)
	{
		val = spin.step_val(spin.get_val(), MidiChCtrlListener::STEP);
		ASSERT_TRUE(spin.set_val_user(val, 0));
		EXPECT_EQ(m.dsp.get_synth_channel(), k - 1) << k;
		EXPECT_EQ(m.kbd._chn, k - 1) << k;
		EXPECT_EQ(m.chn_text(), "CH " + std::to_string(k)) << k;
	}
	EXPECT_DOUBLE_EQ(spin.get_val(), 1.0);
	// Values between the steps go to the nearest one.
	struct Case { double val; int chn; };
	// The value is scaled by 16, rounded, and lowered by one: 0.03 gives 0.48, thus 0 and Omni,
	// while 0.04 gives 0.64, thus 1 and channel 0. Values beyond the ends stop at the end, and a
	// NaN counts as Omni.
	for (Case const& c : { Case { 0.03, -1 }, Case { 0.04, 0 }, Case { 0.5, 7 }, Case { 0.97, 15 },
	                       Case { 1.5, 15 }, Case { -0.2, -1 }, Case { std::numeric_limits<double>::quiet_NaN(), -1 } })
	{
		EXPECT_EQ(MidiChCtrlListener::conv_val_to_chn(c.val), c.chn) << c.val;
	}
}

TEST(GuiMasterChannel, a_typed_channel_applies_at_once_and_the_box_follows_on_the_slow_tick)
{
	MasterFixture m;
	pengui::TextBox& box = m.master.use_chn_tb();
	// The first tick always writes.
	m.tick_slow();
	EXPECT_EQ(m.chn_text(), "Omni");

	struct Case { char const* text; int chn; char const* shown; };
	// The order matters. Each text selects another channel than the one before it, so the tick has
	// a change to print and replaces the typed text. "letters" cannot be scanned and falls back to
	// Omni; it follows channel 15 so that this shows.
	Case const case_arr[] = {
		{ "ch 3", 2, "CH 3" }, { "CH 12", 11, "CH 12" }, { "40", 15, "CH 16" }, { "12", 11, "CH 12" },
		{ "0", -1, "Omni" }, { "5", 4, "CH 5" }, { "-5", -1, "Omni" }, { "ch 1", 0, "CH 1" },
		{ "OMNI", -1, "Omni" }, { "CH 16", 15, "CH 16" }, { "letters", -1, "Omni" },
	};
	for (Case const& c : case_arr)
	{
		m.type(box, c.text);
		EXPECT_EQ(m.dsp.get_synth_channel(), c.chn) << c.text;
		EXPECT_EQ(m.kbd._chn, std::max(c.chn, 0)) << c.text;
		m.tick_slow();
		EXPECT_EQ(m.chn_text(), c.shown) << c.text;
	}
	// A text that selects the channel already active stays as typed.
	m.type(box, "cH 1");
	// The box last showed Omni, -1. The text before moved the channel to 0 and this one moves it
	// back to -1 with no tick between, so the tick finds the channel it last printed and leaves
	// the text alone.
	m.type(box, "omni please");
	m.tick_slow();
	EXPECT_EQ(m.chn_text(), "omni please");
	// Other events of the box change nothing.
	box.set_text("CH 7");
	box.send_custom_event(pengui::TextBox::EVENT_CLICKED, nullptr);
	EXPECT_EQ(m.dsp.get_synth_channel(), -1);
}

TEST(GuiMasterChannel, the_box_shows_a_channel_changed_outside_the_editor)
{
	MasterFixture m;
	m.tick_slow();
	m.dsp.set_synth_channel(9);
	// The DSP does not notify the box. The listener compares the channel with the one it last
	// printed when the slow timer ticks, so the old name stays until then.
	EXPECT_EQ(m.chn_text(), "Omni");
	m.tick_slow();
	EXPECT_EQ(m.chn_text(), "CH 10");
	EXPECT_EQ(m.master.use_chn_tb_listener().get_shown_chn(), 9);
}

TEST(GuiMasterChannel, listeners_refuse_an_editor_without_the_synthesizer)
{
	JXVarnixGui gui;
	MidiChCtrlListener listener;
	// A dynamic_cast to a reference throws std::bad_cast when it fails, and this bare editor has
	// no synthesizer to cast to. The listener stays unbound, and the lines below use it in that
	// state.
	EXPECT_THROW(listener.init(gui), std::bad_cast);
	// Unbound, a channel change reaches nothing and breaks nothing.
	listener.set_synth_channel(3);
	EXPECT_EQ(listener.get_synth_channel(), -1);
}

TEST(GuiMasterPolyphony, the_box_shows_the_count_from_the_build_and_on_every_knob_change)
{
	MasterFixture m;
	EXPECT_EQ(std::string(m.master.use_poly_tb().get_text()),
	          std::to_string(int(m.hidden(GuiMaster::HIDDEN_POLYPHONY).get_val())));
	pengui::Knob& knob = m.master.use_poly_knob();
	struct Case { double pos; char const* text; int voices; };
	// Positions 0 to 1 cover 1 to 32 voices as 1 + 31 * position, rounded: 0.5 gives 16.5 and so
	// 17, and 3/31 gives exactly 4. The box must agree with the parameter after each move.
	for (Case const& c : { Case { 0.0, "1", 1 }, Case { 1.0, "32", 32 }, Case { 0.5, "17", 17 },
	                       Case { 3.0 / 31, "4", 4 } })
	{
		ASSERT_TRUE(knob.set_val_user(c.pos, 0));
		EXPECT_STREQ(m.master.use_poly_tb().get_text(), c.text) << c.pos;
		EXPECT_EQ(m.hidden(GuiMaster::HIDDEN_POLYPHONY).get_val(), c.voices) << c.pos;
	}
	// A change from the DSP side is printed as well.
	m.f.gui->use_hp_gui_mgr().set_param(GuiMaster::HIDDEN_POLYPHONY,
	                                    m.hidden(GuiMaster::HIDDEN_POLYPHONY).normalize_val(9));
	EXPECT_STREQ(m.master.use_poly_tb().get_text(), "9");
}

TEST(GuiMasterPolyphony, a_typed_count_turns_the_knob_and_bad_text_brings_the_count_back)
{
	MasterFixture m;
	pengui::TextBox& box = m.master.use_poly_tb();
	struct Case { char const* text; int voices; char const* shown; };
	// Counts outside 1 to 32 go to the nearer end, and text after a number is ignored. The two
	// unreadable texts come last, after "-3" has set 1 voice, so the 1 they bring back is the
	// count in force.
	Case const case_arr[] = {
		{ "8", 8, "8" }, { "64", 32, "32" }, { "0", 1, "1" }, { " 12 voices", 12, "12" }, { "-3", 1, "1" },
		{ "x", 1, "1" }, { "", 1, "1" },
	};
	for (Case const& c : case_arr)
	{
		m.type(box, c.text);
		EXPECT_EQ(m.hidden(GuiMaster::HIDDEN_POLYPHONY).get_val(), c.voices) << c.text;
		EXPECT_STREQ(box.get_text(), c.shown) << c.text;
		EXPECT_NEAR(m.master.use_poly_knob().get_val(),
		            double(m.hidden(GuiMaster::HIDDEN_POLYPHONY).get_norm_val()), 1e-6) << c.text;
	}
}

TEST(GuiMasterVolume, the_knob_shows_the_stored_volume_from_the_build_and_sets_it)
{
	MasterFixture m;
	mppi::NormalizedParamInterface& vol = m.hidden(GuiMaster::HIDDEN_MASTER_VOL);
	EXPECT_NEAR(m.master.use_master_vol_knob().get_val(), double(vol.get_norm_val()), 1e-6);
	ASSERT_TRUE(m.master.use_master_vol_knob().set_val_user(0.25, 0));
	EXPECT_NEAR(double(vol.get_norm_val()), 0.25, 1e-6);

	// The host's state carries it in the "Varn" record.
	std::vector<unsigned char> chunk(size_t(m.dsp.get_object_size()));
	ASSERT_EQ(m.dsp.write_to_memory(chunk.data()), 0);
	auto const it = std::search(chunk.begin(), chunk.end(), std::begin("Varn"), std::begin("Varn") + 4);
	ASSERT_NE(it, chunk.end());
	// The volume is expected 24 bytes after the start of the tag, so a change to the record's
	// layout ahead of that field breaks this check even if saving and loading still agree.
	float const stored = ChunkField::read_f32(&*it + 8 + 16);
	EXPECT_FLOAT_EQ(stored, float(vol.get_val()));

	// An editor of a fresh instance given that state shows the knob there.
	MasterFixture n;
	ASSERT_EQ(n.dsp.read_from_memory(chunk.data(), long(chunk.size())), 0);
	// Called directly instead of waiting for a timer, so that the restored value has reached the
	// knob before it is read.
	n.f.gui->use_hp_gui_mgr().show_pending();
	EXPECT_NEAR(n.master.use_master_vol_knob().get_val(), 0.25, 1e-6);
}

// Peak of the output 100 to 150 ms after an event sent to the panic button
// of an editor playing a held note.
float peak_after_button_event(long event, int nbr_presses)
{
	MasterFixture m;
	std::vector<float> out;
	m.f.dsp_f.note_on(0, 60);
	m.f.dsp_f.render(out, 256);
	for (int i = 0; i < nbr_presses; ++i)
	{
		m.master.use_panic_button().send_custom_event(event, nullptr);
	}
	// These 4410 samples, 100 ms at 44100 per second, are rendered but left out of the peak, so
	// the fading of a stopped note does not count. The next 2205 are the 50 ms measured.
	m.f.dsp_f.render(out, 4410);
	m.f.dsp_f.render(out, 2205);
	float peak = 0;
	for (long i = 0; i < 2205; ++i)
	{
		peak = std::max(peak, std::fabs(out [size_t(i)]));
	}
	return peak;
}

TEST(GuiMasterPanic, the_button_stops_every_note_at_the_next_block)
{
	// The control run: an event that is not a press must leave the note sounding. Without a level
	// above 1e-3 here, the comparisons below would prove nothing, as their limits are fractions of
	// this peak.
	float const held = peak_after_button_event(1, 1);
	ASSERT_GT(held, 1e-3f);
	EXPECT_LT(peak_after_button_event(MidiPanicListener::EVENT_PRESSED, 1), held * 1e-2f);
	// A second press must not bring the note back, so the button is no toggle.
	EXPECT_LT(peak_after_button_event(MidiPanicListener::EVENT_PRESSED, 2), held * 1e-2f);
}

TEST(GuiMasterLayout, the_controls_go_into_the_left_column_and_the_top_strip)
{
	MasterFixture m;
	JxvGuiLayout& layout = m.f.gui->use_gui_layout();
	pengui::CtrlGroupItem& column = layout.use_cgi(1);
	pengui::CtrlGroupItem& strip = layout.use_cgi(2);
	struct Case { pengui::ControlInterface* ctrl; pengui::CtrlGroupItem* group; int x; int y; };
	Case const case_arr[] = {
		{ &m.master.use_poly_knob(), &column, GuiMaster::POLYPHONY_CTRL_X, GuiMaster::POLYPHONY_CTRL_Y },
		{ &m.master.use_master_vol_knob(), &column, GuiMaster::MASTER_VOL_CTRL_X, GuiMaster::MASTER_VOL_CTRL_Y },
		{ &m.master.use_panic_button(), &column, GuiMaster::PANIC_CTRL_X, GuiMaster::PANIC_CTRL_Y },
		{ &m.master.use_chn_spin(), &strip, GuiMaster::CHANNEL_CTRL_X, GuiMaster::CHANNEL_CTRL_Y },
		{ &m.master.use_poly_tb(), &column, GuiMaster::POLYPHONY_TB_X, GuiMaster::POLYPHONY_TB_Y },
		{ &m.master.use_chn_tb(), &strip, GuiMaster::CHANNEL_TB_X, GuiMaster::CHANNEL_TB_Y },
		{ &m.master.use_needle(0), &column, GuiMaster::VU_METER_L_CTRL_X, GuiMaster::VU_METER_L_CTRL_Y },
		{ &m.master.use_needle(1), &column, GuiMaster::VU_METER_R_CTRL_X, GuiMaster::VU_METER_R_CTRL_Y },
		{ &m.master.use_clip_led(), &column, GuiMaster::CLIP_LED_CTRL_X, GuiMaster::CLIP_LED_CTRL_Y },
	};
	for (Case const& c : case_arr)
	{
		// The relative position alone would also match in the wrong group. The absolute one adds
		// the group's own origin and so ties the control to the expected group.
		EXPECT_EQ(c.ctrl->get_rel_coord(), pengui::Coord2D(c.x, c.y)) << c.x << "," << c.y;
		EXPECT_EQ(c.ctrl->get_coord(), c.group->get_coord() + pengui::Coord2D(c.x, c.y)) << c.x << "," << c.y;
	}
}

// Meter scales: 20 log10 of the level, floored at 1e-6.
TEST(GuiMasterMeters, positions_of_the_output_and_band_scales)
{
	float const nan = std::numeric_limits<float>::quiet_NaN();
	struct Case { float level; double output; double band; };
	// With dB as 20 log10 of the level, the output scale is (2 * dB + 94) / 120 and the band scale
	// (dB + 45) / 50, both limited to 0 to 1. Level 1 is 0 dB, giving 0.783 and 0.9. Level 2 is
	// about 6 dB: 0.884 on the output scale, but past the end of the band scale. Negative levels
	// and NaN read as silence.
	Case const case_arr[] = {
		{ 0.0f, 0.0, 0.0 },
		{ 1e-6f, 0.0, 0.0 },
		{ 0.5f, (2 * 20 * std::log10(0.5) + 94) / 120, (20 * std::log10(0.5) + 45) / 50 },
		{ 1.0f, 94.0 / 120, 0.9 },
		{ 2.0f, (2 * 20 * std::log10(2.0) + 94) / 120, 1.0 },
		{ 5.0f, 1.0, 1.0 },
		{ -0.5f, 0.0, 0.0 },
		{ nan, 0.0, 0.0 },
		{ std::numeric_limits<float>::infinity(), 1.0, 1.0 },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_NEAR(vu_meter_fnc::compute_pos_output(c.level), c.output, 1e-9) << c.level;
		EXPECT_NEAR(vu_meter_fnc::compute_pos_band(c.level), c.band, 1e-9) << c.level;
	}
	// The floor of 1e-6 is what gives -120 here; the logarithm of 0 itself would be minus
	// infinity.
	EXPECT_DOUBLE_EQ(vu_meter_fnc::level_to_db(0.0f), -120.0);
}

TEST(GuiMasterMeters, a_needle_moves_only_by_more_than_the_threshold)
{
	pengui::Knob ctrl;
	// Lies outside the 0 to 1 range, so the first move is larger than the threshold even when it
	// goes to 0.
	double last = -1.0;
	double const thr = vu_meter_fnc::compute_threshold(120);
	EXPECT_EQ(thr, double(1.0f / 120));
	EXPECT_TRUE(vu_meter_fnc::move_if_beyond(&ctrl, 0.0, last, thr));
	// The move has to be larger than the threshold, not equal to it. From 0, a step of exactly
	// 1/120 is refused, and 0.01 passes because 1/120 is about 0.0083.
	EXPECT_FALSE(vu_meter_fnc::move_if_beyond(&ctrl, thr, last, thr));
	EXPECT_EQ(last, 0.0);
	EXPECT_TRUE(vu_meter_fnc::move_if_beyond(&ctrl, 0.01, last, thr));
	EXPECT_DOUBLE_EQ(ctrl.get_val(), 0.01);
	EXPECT_FALSE(vu_meter_fnc::move_if_beyond(nullptr, 0.5, last, thr));
	// A precision of zero or less has no usable reciprocal, so a tiny fixed threshold takes its
	// place.
	EXPECT_EQ(vu_meter_fnc::compute_threshold(0), 1e-9);
	EXPECT_EQ(vu_meter_fnc::compute_threshold(-4), 1e-9);
	EXPECT_EQ(vu_meter_fnc::compute_threshold(100), double(1.0f / 100));
}

TEST(GuiMasterMeters, listeners_start_as_their_scales_ask_and_stay_still_without_a_dsp_part)
{
	pengui::Knob ctrl;
	ctrl.set_val_user(0.3, 0);
	VuMeterMainListener main;
	VuMeterBandListener band;
	VuMeterMixListener mix;
	EXPECT_EQ(main.get_last_pos(), -1.0);
	EXPECT_EQ(band.get_last_pos(), -1.0);
	// The mix meter starts from 0 and not from -1, so a silent input is no move for it, while the
	// other two write their first position even in silence.
	EXPECT_EQ(mix.get_last_pos(), 0.0);
	EXPECT_EQ(main.get_threshold(), double(1.0f / 120));
	EXPECT_EQ(band.get_threshold(), double(1.0f / 100));
	EXPECT_EQ(mix.get_threshold(), double(1.0f / 100));
	for (pengui::DefaultEventListener* l : std::initializer_list<pengui::DefaultEventListener*> { &main, &band, &mix })
	{
		l->set_ci(ctrl);
		l->send_custom_event(0, nullptr);
		EXPECT_EQ(ctrl.get_val(), 0.3);
	}
	main.set_precision(0);
	EXPECT_EQ(main.get_threshold(), 1e-9);
}

TEST(GuiMasterMeters, silent_meters_settle_at_zero_and_the_mix_meter_does_not_move_first)
{
	MasterFixture m;
	pengui::Knob band_ctrl;
	pengui::Knob mix_ctrl;
	band_ctrl.set_val_user(0.7, 0);
	mix_ctrl.set_val_user(0.7, 0);
	VuMeterBandListener band;
	band.set_ci(band_ctrl);
	band.set_dsp(m.dsp);
	band.set_index_band(2);
	band.set_type(VuMeterBandListener::Type_OUTPUT);
	VuMeterMixListener mix;
	mix.set_ci(mix_ctrl);
	mix.set_dsp(m.dsp);
	mix.set_index_mix_input(1);
	band.refresh_val();
	mix.refresh_val();
	EXPECT_EQ(band_ctrl.get_val(), 0.0);
	EXPECT_EQ(band.get_last_pos(), 0.0);
	// Silence gives position 0, which is where the mix listener already believes it is, so the
	// control keeps 0.7. The band listener started from -1 and has moved its control to 0.
	EXPECT_EQ(mix_ctrl.get_val(), 0.7);
	// Indices outside the engine's read nothing.
	band.set_index_band(Effect::NBR_BANDS);
	band_ctrl.set_val_user(0.7, 0);
	band.refresh_val();
	EXPECT_EQ(band_ctrl.get_val(), 0.7);
}

TEST(GuiMasterMeters, the_needles_show_the_output_while_the_editor_is_open)
{
	MasterFixture m;
	VuMeterMainListener& left = m.master.use_needle_listener(0);
	left.refresh_val();
	EXPECT_EQ(m.master.use_needle(0).get_val(), 0.0);
	ASSERT_TRUE(m.f.gui->is_open());
	m.f.dsp_f.note_on(0, 60);
	std::vector<float> out;
	m.f.dsp_f.render(out, 4096);
	float const peak = m.dsp.use_effect().get_peak_out_val(0);
	ASSERT_GT(peak, 0.0f);
	// The fast timer's tick reaches the needles.
	m.tick_fast();
	// Nothing is rendered between reading the peak and the tick, so the needle must stand exactly
	// where the scale puts that peak.
	EXPECT_NEAR(m.master.use_needle(0).get_val(), vu_meter_fnc::compute_pos_output(peak), 1e-9);
	EXPECT_GT(m.master.use_needle(1).get_val(), 0.0);
}

// A refresh at the peak of the last one changes nothing, unless the needle
// or the precision changed since: then the same peak moves it.
TEST(GuiMasterMeters, the_same_peak_again_moves_a_needle_only_after_a_new_needle_or_precision)
{
	MasterFixture m;
	m.f.dsp_f.note_on(0, 60);
	std::vector<float> out;
	m.f.dsp_f.render(out, 4096);
	float const peak = m.dsp.use_effect().get_peak_out_val(0);
	ASSERT_GT(peak, 0.0f);
	double const pos = vu_meter_fnc::compute_pos_output(peak);
	// First without a needle, then with one.
	VuMeterMainListener late;
	late.set_dsp(m.dsp);
	late.set_index_chn(0);
	// This refresh sees the peak but has no control to move. Attaching one afterwards must make
	// the listener forget that peak, or the next refresh would skip it as unchanged.
	late.refresh_val();
	pengui::Knob late_ctrl;
	late_ctrl.set_val_user(0.0, 0);
	late.set_ci(late_ctrl);
	late.refresh_val();
	EXPECT_NEAR(late_ctrl.get_val(), pos, 1e-9);
	// First too coarse to move, then at the usual precision.
	VuMeterMainListener coarse;
	pengui::Knob coarse_ctrl;
	coarse_ctrl.set_val_user(0.0, 0);
	coarse.set_ci(coarse_ctrl);
	coarse.set_dsp(m.dsp);
	coarse.set_index_chn(0);
	// The threshold is the reciprocal of the precision, here about 1e9, so no move within 0 to 1
	// can pass it.
	coarse.set_precision(1e-9f);
	coarse.refresh_val();
	EXPECT_EQ(coarse_ctrl.get_val(), 0.0);
	coarse.set_precision(VuMeterMainListener::DEFAULT_PRECISION);
	coarse.refresh_val();
	EXPECT_NEAR(coarse_ctrl.get_val(), pos, 1e-9);
	// Steady: nothing moves it back.
	coarse_ctrl.set_val_user(0.25, 0);
	// The listener goes by the peak it last handled and not by the control's value, so it does not
	// notice that the control was moved by other hands.
	coarse.refresh_val();
	EXPECT_EQ(coarse_ctrl.get_val(), 0.25);
}

TEST(GuiMasterLife, construction_then_destruction_without_init_is_clean)
{
	GuiMaster master;
	SlideTimeCtrlListener slide_ctrl;
	SlideTimeTbListener slide_tb;
	EXPECT_EQ(slide_ctrl.use_display(), nullptr);
	EXPECT_EQ(slide_tb.get_ctrl_ref(), 0);
	// -2 matches neither Omni nor a channel, which is why the first slow tick after init finds a
	// difference and prints the name.
	EXPECT_EQ(master.use_chn_tb_listener().get_shown_chn(), -2);
}

}  // namespace
