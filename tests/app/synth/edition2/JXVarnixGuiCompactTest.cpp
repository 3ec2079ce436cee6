// The second edition's editor root over the shared one: its window, its
// pictures, the order of its build, and what its open and close switch.
#include "support/Edition2RootFixture.h"

#include "synth/effects/Effect.h"
#include "synth/engine/SynthCore.h"
#include "synth/edition2/GuiEffect.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JXVarnixGuiData.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "lib/mppi/support/DspStub.h"

#include "dsp/ClipDetector.h"
#include "mppi/editor/ListenerBase.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/midi/MidiGuiKbdMgrInterface.h"
#include "mppi/midi/MidiKbdOutbox.h"
#include "mppi/varnix/VarnLedMgr.h"
#include "pengui/Knob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>
#include <typeinfo>

namespace
{

using plx_test::Edition2RootFixture;

TEST(Edition2JXVarnixGui, ReportsItsOwnWindowSizeAndSharedMembers)
{
	edition2::JXVarnixGui gui;
	int w = 0;
	int h = 0;
	gui.get_window_size(w, h);
	EXPECT_EQ(602, w);
	EXPECT_EQ(402, h);
	gui.get_max_window_size(w, h);
	EXPECT_EQ(602, w);
	EXPECT_EQ(402, h);

	::JXVarnixGui& shared = gui;
	EXPECT_EQ(&gui.use_data().mcl, &shared.use_mcl());
	EXPECT_EQ(&gui.use_data().preset_mgr, &shared.use_preset_mgr());
	EXPECT_EQ(&gui.use_data().timer_multi_client_fast, &shared.use_timer_multi_client_fast());
	EXPECT_EQ(&gui.use_data().gui_layout.use_cgi(0), &shared.use_main_cgi());
	EXPECT_EQ(&gui.use_data().gui_layout.use_bki(1), &shared.use_pane_bki());
	EXPECT_EQ(&gui.use_data().gui_effect.use_gui_pane(), &shared.use_pane_mgr());
	EXPECT_EQ(&gui.use_data().gui_varnix.use_varnix_menu_list(), &gui.use_varnix_menu_list());
	EXPECT_EQ(&gui.use_data().gui_varnix.use_bundle_mode(), &gui.use_varnix_ctrl_mode());
	EXPECT_EQ(&gui.use_data().gui_varnix.use_bundle_offset(), &gui.use_varnix_ctrl_offset());
	// The first edition's parts are not there to be had.
	EXPECT_THROW(shared.use_gui_varnix(), std::logic_error);
}

// The preset manager comes first, so it goes last: its listeners serve
// controls of the panels, which the layout's teardown still notifies. The
// others follow the edition's table.
TEST(Edition2JXVarnixGuiData, holds_its_members_in_table_order_with_the_preset_manager_first)
{
	edition2::JXVarnixGuiData d;
	void const* const order[] = {
		&d.preset_mgr, &d.gui_tempo, &d.gui_info, &d.gui_edit, &d.gui_presets, &d.gui_effect, &d.gui_mod,
		&d.oscillo_mgr, &d.gui_master, &d.gui_varnix, &d.gui_midi, &d.gui_layout, &d.ctrl_setup, &d.mcl,
		&d.master_mgr, &d.hp_gui_cmd, &d.hp_gui_mgr, &d.hp_master_mgr, &d.invisible_knob_arr,
		&d.invisible_listener_arr, &d.copy_paste, &d.copy_listener, &d.paste_listener, &d.spl_proc_gui,
		&d.timer_multi_client_slow, &d.timer_multi_client_fast,
	};
	static_assert(std::size(order) == 26);
	for (size_t k = 1; k < std::size(order); ++k)
	{
		EXPECT_LT(static_cast<char const*>(order [k - 1]), static_cast<char const*>(order [k])) << k;
	}
	// Never built: the arrays hold nothing, the timers run not.
	EXPECT_EQ(0u, d.mcl.size());
	EXPECT_EQ(0u, d.invisible_knob_arr.size());
	EXPECT_EQ(0u, d.invisible_listener_arr.size());
	EXPECT_EQ(-1, d.timer_multi_client_slow.get_timer_id());
	EXPECT_EQ(-1, d.timer_multi_client_fast.get_timer_id());
}

TEST(Edition2JXVarnixGuiLife, init_loads_the_compact_table_and_the_build_runs_once)
{
	Edition2RootFixture f(true, false);
	edition2::JXVarnixGui& gui = *f.gui;
	EXPECT_EQ(431, gui.get_nbr_pic());
	EXPECT_NE(nullptr, gui.get_font(0));
	EXPECT_NE(nullptr, gui.get_font(1));
	EXPECT_EQ(nullptr, gui.get_font(2));
	EXPECT_GE(gui.get_pic_index("kn_37_32"), 0);
	EXPECT_EQ(0, gui.load());
	EXPECT_FALSE(gui.is_built());
	EXPECT_EQ(nullptr, f.win.get_ctrl_group_root());

	gui.set_default_state();
	ASSERT_TRUE(gui.is_built());
	EXPECT_EQ(1216u, gui.use_mcl().size());
	mppi::MetaControl const* const first = &gui.use_mcl() [0];
	gui.set_default_state();
	EXPECT_EQ(first, &gui.use_mcl() [0]);
	edition2::JxvGuiLayout& l = gui.use_gui_layout();
	EXPECT_EQ(1, l.use_cgs(edition2::JxvGuiLayout::CGS_CENTRE).get_nbr_subdivs());
	EXPECT_EQ(2, l.use_bks(0).get_nbr_subdivs());
	EXPECT_EQ(2, l.use_cgs(0).get_nbr_subdivs());
}

// The panels the build initialises know their editor; the modulation and
// MIDI mapping panels are only held.
TEST(Edition2JXVarnixGuiLife, the_build_initialises_every_panel_but_the_modulation_and_midi_ones)
{
	Edition2RootFixture f;
	edition2::JXVarnixGui* const gui = f.gui.get();
	edition2::JXVarnixGuiData& d = f.data();
	struct Case { char const* label; edition2::GuiPart const& part; bool bound; };
	Case const cases[] = {
		{ "skins", d.ctrl_setup, true },
		{ "layout", d.gui_layout, true },
		{ "tempo", d.gui_tempo, true },
		{ "info", d.gui_info, true },
		{ "readout", d.gui_edit, true },
		{ "presets", d.gui_presets, true },
		{ "centre", d.gui_effect, true },
		{ "centre pane", d.gui_effect.use_gui_pane(), true },
		{ "browser", d.gui_effect.use_gui_pane().use_pane_browser(), true },
		{ "keyboard", d.gui_effect.use_gui_keyboard(), true },
		{ "scopes", d.oscillo_mgr, true },
		{ "master", d.gui_master, true },
		{ "varnix", d.gui_varnix, true },
		{ "modulation LFO", d.gui_mod.use_gui_lfo(), false },
		{ "modulation envelope", d.gui_mod.use_gui_adsr(), false },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.bound ? gui : nullptr, c.part.get_gui()) << c.label;
	}
	EXPECT_EQ(nullptr, d.gui_midi.get_gui());
	EXPECT_EQ(gui, d.gui_effect.use_gui_pane().use_pane_layout().get_gui());
	EXPECT_EQ(gui, d.gui_effect.use_gui_pane().use_bkg_item_pic().get_gui());
	// The keyboard's manager is the one the editor hands to the DSP part.
	EXPECT_EQ(&d.gui_effect.use_kbd_mgr(), gui->use_kbd_mgr());
}

// Resources once read stay for the process's life: the bundle that lacks a
// picture is read in a process of its own.
TEST(Edition2JXVarnixGuiLife, a_missing_picture_keeps_the_editor_shut_and_load_answers_minus_1)
{
	plx_test::expect_in_own_process([] () -> std::string {
		Edition2RootFixture f(Edition2RootFixture::Setup { false, false, { "kn_37_32" } });
		if (f.gui->init() != 0)
		{
			return "init failed";
		}
		if (f.gui->get_rsc_failure().find("kn_37_32") == std::string::npos)
		{
			return "the reason names no picture: " + f.gui->get_rsc_failure();
		}
		f.gui->set_default_state();
		if (f.gui->open(nullptr) != -1)
		{
			return "the editor opened";
		}
		if (f.gui->load() != -1)
		{
			return "load did not answer -1";
		}
		if (f.gui->is_built() || f.win.get_ctrl_group_root() != nullptr)
		{
			return "something was built";
		}
		return "";
	});
}

TEST(Edition2JXVarnixGuiLife, a_failing_host_init_is_returned_before_any_loading)
{
	Edition2RootFixture f(false);
	f.host._init_ret = -5;
	EXPECT_EQ(-5, f.gui->init());
	EXPECT_EQ(0, f.gui->get_nbr_pic());
}

// The host adapter builds the editor through set_default_state: an error of
// the build goes to it, and the editor stays unbuilt.
TEST(Edition2JXVarnixGuiLife, a_failing_build_goes_to_the_caller_and_leaves_the_editor_unbuilt)
{
	Edition2RootFixture f(true, false);
	plx_test::DspStub other;
	f.gui->set_dsp(other);
	EXPECT_THROW(f.gui->set_default_state(), std::bad_cast);
	EXPECT_FALSE(f.gui->is_built());
	EXPECT_EQ(nullptr, f.data().gui_effect.use_gui_keyboard().get_gui());
	EXPECT_EQ(-1, f.gui->open(nullptr));
	f.gui->set_dsp(f.dsp());
}

TEST(Edition2JXVarnixGuiLife, a_host_property_other_than_a_finite_0_makes_the_window_resizable)
{
	double const inf = std::numeric_limits<double>::infinity();
	struct Case { double can_resize; bool flag; };
	Case const cases[] = {
		{ 0.0, false }, { -0.0, false }, { 1.0, true }, { -3.5, true }, { 1e-300, true },
		{ std::numeric_limits<double>::quiet_NaN(), true }, { inf, true }, { -inf, true },
	};
	Edition2RootFixture f;
	for (Case const& c : cases)
	{
		f.host._can_resize = c.can_resize;
		ASSERT_EQ(0, f.gui->open(nullptr));
		EXPECT_EQ(c.flag, f.win.can_resize()) << c.can_resize;
		f.gui->close();
	}
}

// Counts what the DSP part reports to the on-screen keyboard.
// The keyboard as the editor hands it the DSP part's box.
struct CountingKbd : mppi::MidiGuiKbdMgrInterface
{
	mppi::MidiKbdOutbox* _source_ptr = nullptr;
protected:
	void do_set_channel(int) override {}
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
	void do_set_auto_source(mppi::MidiKbdOutbox* outbox_ptr) override { _source_ptr = outbox_ptr; }
};

struct DetectionState
{
	bool clip;
	bool led;
	bool kbd;
};

// What the audio thread sees switched on: a clip, the LED manager, the
// keyboard that a note and a bend reach.
DetectionState read_detection(Edition2RootFixture& f, CountingKbd& kbd)
{
	JXVarnixDsp& dsp = f.dsp();
	float const loud [2] = { 3.0f, 0.0f };
	dsp::ClipDetector& clip = dsp.use_effect().use_clip_detector();
	clip.process_block(loud, 2);
	bool const clip_flag = clip.clear_state();
	mppi::MidiKbdOutbox& box = dsp.use_kbd_outbox();
	mppi::MidiKbdOutbox::Msg msg;
	while (box.pop(msg))
	{
	}
	dsp.send_midi_note_on(0, 60, 60, 0, 1, false);
	dsp.use_synth_core().send_midi_pitch_bend(0, 0.5f);
	int reached = 0;
	while (box.pop(msg))
	{
		++reached;
	}
	EXPECT_TRUE(reached == 0 || reached == 2) << reached;
	// The keyboard drains the box that takes the posts.
	if (reached == 2)
	{
		EXPECT_EQ(&box, kbd._source_ptr);
	}
	return DetectionState { clip_flag, dsp.use_led_mgr().is_active(), reached == 2 };
}

TEST(Edition2JXVarnixGuiLife, open_and_close_pairs_leave_no_timer_or_detection_on)
{
	Edition2RootFixture f;
	edition2::JXVarnixGui& gui = *f.gui;
	CountingKbd kbd;
	gui.set_kbd_mgr(&kbd);
	for (int n = 0; n < 5; ++n)
	{
		SCOPED_TRACE(n);
		EXPECT_TRUE(f.win.get_running_timers().empty());
		DetectionState const off = read_detection(f, kbd);
		EXPECT_FALSE(off.clip || off.led || off.kbd);

		ASSERT_EQ(0, gui.open(nullptr));
		EXPECT_TRUE(f.win.is_open());
		EXPECT_TRUE(gui.is_ui_level_expert());
		std::map<int, double> const& timers = f.win.get_running_timers();
		int const slow_id = gui.use_timer_multi_client_slow().get_timer_id();
		int const fast_id = gui.use_timer_multi_client_fast().get_timer_id();
		ASSERT_EQ(1u, timers.count(slow_id));
		ASSERT_EQ(1u, timers.count(fast_id));
		EXPECT_DOUBLE_EQ(0.5, timers.at(slow_id));
		EXPECT_DOUBLE_EQ(double(1.0f / 30), timers.at(fast_id));
		DetectionState const on = read_detection(f, kbd);
		EXPECT_TRUE(on.clip && on.led && on.kbd);
		// Open while open is refused and changes nothing.
		EXPECT_EQ(-1, gui.open(nullptr));

		gui.close();
		EXPECT_FALSE(f.win.is_open());
		// The user level stays.
		EXPECT_TRUE(gui.is_ui_level_expert());
	}
	EXPECT_TRUE(f.win.get_running_timers().empty());
	// A close without open is harmless.
	gui.close();
	f.win.set_open_result(-9);
	EXPECT_EQ(-9, gui.open(nullptr));
	gui.close();
	gui.set_kbd_mgr(&f.data().gui_effect.use_kbd_mgr());
}

TEST(Edition2JXVarnixGuiLife, a_clip_seen_while_open_is_cleared_by_close)
{
	Edition2RootFixture f;
	dsp::ClipDetector& clip = f.dsp().use_effect().use_clip_detector();
	float const loud [4] = { 0.5f, 2.0f, -3.0f, 0.0f };
	ASSERT_EQ(0, f.gui->open(nullptr));
	clip.process_block(loud, 4);
	ASSERT_TRUE(clip.is_clipping());
	f.gui->close();
	EXPECT_FALSE(clip.is_clipping());
	clip.process_block(loud, 4);
	EXPECT_FALSE(clip.is_clipping());
}

// The editor's switch drives one detector per band, its output's: while the
// editor is open the band outputs are measured and the inputs never.
TEST(Edition2JXVarnixGuiLife, open_measures_the_band_outputs_only)
{
	Edition2RootFixture f;
	plx_test::DspRootFixture& d = f.dsp_f;
	Effect& fx = f.dsp().use_effect();
	std::vector<float> out;
	auto play = [&] {
		d.note_on(0, 48);
		d.note_on(0, 60);
		for (int k = 0; k < 40; ++k)
		{
			d.render(out, 256);
		}
	};
	auto band_levels = [&fx] (bool input_flag) {
		float sum = 0;
		for (int b = 0; b < Effect::NBR_BANDS; ++b)
		{
			sum += input_flag ? fx.get_rms_band_val_input(b) : fx.get_rms_band_val_output(b);
		}
		return sum;
	};
	play();
	EXPECT_EQ(0.0f, band_levels(false));
	EXPECT_EQ(0.0f, band_levels(true));
	ASSERT_EQ(0, f.gui->open(nullptr));
	play();
	EXPECT_GT(band_levels(false), 0.0f);
	EXPECT_EQ(0.0f, band_levels(true));
	f.gui->close();
	d.render(out, 256);
	EXPECT_EQ(0.0f, band_levels(false));
	EXPECT_EQ(0.0f, band_levels(true));
}

// The audio thread's MIDI handlers read the keyboard pointer while the main
// thread opens and closes the editor; after close none reaches it.
TEST(Edition2JXVarnixGuiThreads, the_keyboard_is_withdrawn_while_notes_come_in)
{
	Edition2RootFixture f;
	JXVarnixDsp& dsp = f.dsp();
	CountingKbd kbd;
	f.gui->set_kbd_mgr(&kbd);
	std::atomic<bool> stop { false };
	std::thread audio([&] {
		while (!stop.load())
		{
			dsp.send_midi_note_on(0, 60, 60, 0, 1, false);
			dsp.use_synth_core().send_midi_pitch_bend(0, 0.25f);
		}
	});
	// The editor's thread drains the box as the keyboard would.
	mppi::MidiKbdOutbox& box = dsp.use_kbd_outbox();
	mppi::MidiKbdOutbox::Msg msg;
	for (int n = 0; n < 20; ++n)
	{
		ASSERT_EQ(0, f.gui->open(nullptr));
		EXPECT_EQ(&box, kbd._source_ptr);
		while (box.pop(msg))
		{
		}
		f.gui->close();
	}
	stop = true;
	audio.join();
	while (box.pop(msg))
	{
	}
	dsp.send_midi_note_on(0, 60, 60, 0, 1, false);
	dsp.use_synth_core().send_midi_pitch_bend(0, 0.5f);
	EXPECT_FALSE(box.pop(msg));
	f.gui->set_kbd_mgr(&f.data().gui_effect.use_kbd_mgr());
}

class ZeroParamDsp : public JXVarnixDspCompact
{
public:
	static JXVarnixDsp* make(EngineEdition const&) { return new ZeroParamDsp; }
	int get_nbr_param() const override { return 0; }
};

TEST(Edition2JXVarnixGuiParam, with_zero_host_parameters_no_spare_control_is_made)
{
	Edition2RootFixture f(Edition2RootFixture::Setup { true, true, {}, &ZeroParamDsp::make });
	ASSERT_TRUE(f.gui->is_built());
	EXPECT_EQ(0, f.gui->get_nbr_param());
	EXPECT_EQ(0u, f.data().mcl.size());
	EXPECT_EQ(0u, f.data().invisible_knob_arr.size());
	EXPECT_EQ(0u, f.data().invisible_listener_arr.size());
	ASSERT_EQ(0, f.gui->open(nullptr));
	f.gui->set_param(0, 0.5f, 0);
	f.gui->close();
	EXPECT_EQ(0, f.host._nbr_set_param);
}

// A root whose panels bind host parameters 0 and 7 themselves.
class BindingGui : public edition2::JXVarnixGui
{
public:
	pengui::Knob _knob_arr [2];
	mppi::ListenerBase _listener_arr [2];
	static constexpr int BOUND [2] = { 0, 7 };

private:
	void do_build_panels() override
	{
		for (int k = 0; k < 2; ++k)
		{
			mppi::ListenerBase& listener = _listener_arr [k];
			listener.set_meta_list(use_mcl());
			listener.set_host(*get_host());
			listener.associate_param(BOUND [k], get_dsp()->get_param_ref(BOUND [k]));
			use_mcl() [size_t(BOUND [k])].connect(_knob_arr [k], listener);
		}
	}
	// No panel was initialised: none to finish either.
	void do_post_build() override {}
};

TEST(Edition2JXVarnixGuiParam, bound_parameters_keep_their_binding_and_the_others_get_spare_controls)
{
	BindingGui* const gui = new BindingGui;
	Edition2RootFixture f(Edition2RootFixture::Setup { true, true, {}, nullptr, gui });
	edition2::JXVarnixGuiData& d = f.data();
	ASSERT_EQ(1216u, d.mcl.size());
	ASSERT_EQ(1216u, d.invisible_knob_arr.size());
	ASSERT_EQ(1216u, d.invisible_listener_arr.size());
	for (int i = 0; i < 1216; ++i)
	{
		mppi::MetaControl& mc = d.mcl [size_t(i)];
		ASSERT_TRUE(mc.is_connected()) << i;
		int const k = (i == 0) ? 0 : (i == 7) ? 1 : -1;
		if (k >= 0)
		{
			EXPECT_EQ(&gui->_knob_arr [k], mc.use_control()) << i;
			EXPECT_EQ(&gui->_listener_arr [k], mc.use_listener()) << i;
			EXPECT_EQ(-1, d.invisible_listener_arr [size_t(i)].get_param_index()) << i;
		}
		else
		{
			ASSERT_EQ(&d.invisible_knob_arr [size_t(i)], mc.use_control()) << i;
			ASSERT_EQ(&d.invisible_listener_arr [size_t(i)], mc.use_listener()) << i;
			ASSERT_EQ(i, d.invisible_listener_arr [size_t(i)].get_param_index()) << i;
		}
	}
	// A host change reaches the bound knob, a bad index nothing.
	f.gui->set_param(7, 0.25f, 0);
	EXPECT_DOUBLE_EQ(0.25, gui->_knob_arr [1].get_val());
	for (int i : { -1, 1216, 1 << 30 })
	{
		f.gui->set_param(i, 0.75f, 0);
		f.gui->set_control_top_layer_pic(i, 1);
	}
	EXPECT_DOUBLE_EQ(0.25, gui->_knob_arr [1].get_val());
	EXPECT_EQ(0, f.host._nbr_set_param);
}

// A DSP part of another type: the centre pane manager is bound by then, the
// keyboard is not, and the error goes to the caller.
TEST(Edition2GuiEffect, a_dsp_of_another_type_leaves_the_keyboard_unbound)
{
	for (bool null_flag : { false, true })
	{
		SCOPED_TRACE(null_flag);
		plx_test::DspStub other;
		edition2::JXVarnixGui gui;
		if (!null_flag)
		{
			gui.set_dsp(other);
		}
		edition2::GuiEffect effect;
		EXPECT_THROW(effect.init(gui), std::bad_cast);
		EXPECT_EQ(&gui, effect.get_gui());
		edition2::GuiPane& pane = effect.use_gui_pane();
		EXPECT_EQ(&gui, pane.get_gui());
		EXPECT_EQ(&gui, pane.use_pane_layout().get_gui());
		EXPECT_EQ(&gui, pane.use_pane_browser().get_gui());
		EXPECT_EQ(&gui, pane.use_bkg_item_pic().get_gui());
		EXPECT_EQ(nullptr, effect.use_gui_keyboard().get_gui());
		EXPECT_EQ(nullptr, gui.use_kbd_mgr());
		EXPECT_EQ(-1, pane.get_cur_pane());
	}
}

TEST(Edition2GuiEffect, a_centre_area_never_bound_goes_cleanly)
{
	edition2::GuiEffect effect;
	EXPECT_EQ(nullptr, effect.get_gui());
	EXPECT_EQ(1, effect.use_gui_pane().get_nbr_pane());
	EXPECT_EQ(-1, effect.use_gui_pane().get_cur_pane());
	effect.set_ui_level_expert(true);
	EXPECT_TRUE(effect.use_gui_pane().is_ui_level_expert());
	effect.restore();
}

}  // namespace
