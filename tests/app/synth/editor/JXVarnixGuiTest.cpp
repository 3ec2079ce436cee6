/*
 * Drives an editor through its life against a test host and a test window: init, build by
 * set_default_state, open, close, restore. GuiRootFixture picks the starting state: with no
 * argument the editor is built, with (true, false) it is initialised but not built, with (false)
 * it is neither. Most tests then read back what crossed a border: return codes and running timers
 * at the window, parameter values at the controls, posts in the keyboard box, clip state in the
 * DSP part. Two tests bring in a second thread, to check that its notes and parameter changes
 * respect the editor's open state and its timers.
 */
#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/OwnProcess.h"
#include "support/LogCapture.h"

#include "synth/effects/Effect.h"
#include "synth/editor/GuiEdit.h"
#include "synth/editor/GuiInfo.h"
#include "synth/panels/GuiMaster.h"
#include "synth/editor/GuiOscilloMgr.h"
#include "synth/editor/GuiPane.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/engine/SynthCore.h"
#include "synth/editor/JXVarnixGuiData.h"

#include "mppi/host/BankManager.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/midi/MidiGuiKbdMgrInterface.h"
#include "mppi/midi/MidiKbdOutbox.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <stdexcept>

namespace
{

using plx_test::GuiRootFixture;

// The box the on-screen keyboard is given to drain.
class KbdMgrProbe : public mppi::MidiGuiKbdMgrInterface
{
public:
	// The last box handed over. Null means that none was given yet, or that the editor took it
	// back.
	mppi::MidiKbdOutbox* _source_ptr = nullptr;

protected:
	// The tests look at the box alone, so the other overrides are there just to make the class
	// concrete.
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

// The posts waiting in the box, which this takes.
int drain(mppi::MidiKbdOutbox& box)
{
	// Counting empties the box, so a second call with no post in between gives 0. The tests lean
	// on this to tell the posts of one phase from those of the next.
	int nbr = 0;
	mppi::MidiKbdOutbox::Msg msg;
	while (box.pop(msg))
	{
		++nbr;
	}
	return nbr;
}

TEST(JXVarnixGuiLife, sizes_and_links_before_and_after_the_build)
{
	// Stops before init, so the sizes, the parameter count and the links checked below must hold
	// from construction on.
	GuiRootFixture f(false);
	int w = 0;
	int h = 0;
	f.gui->get_window_size(w, h);
	EXPECT_EQ(965, w);
	EXPECT_EQ(565, h);
	EXPECT_EQ(1216, f.gui->get_nbr_param());
	EXPECT_EQ(f.dsp_f.dsp.get(), f.gui->get_dsp());
	EXPECT_EQ(static_cast<pengui::Window*>(&f.win), f.gui->get_msg_mgr_ptr());
	// The window is not touched before the build.
	EXPECT_EQ(nullptr, f.win.get_ctrl_group_root());
	// Opening needs a built editor: here it answers -1 and must leave the window shut.
	EXPECT_EQ(-1, f.gui->open(nullptr));
	EXPECT_FALSE(f.win.is_open());

	// The order matters: init loads the resources, then set_default_state builds from them. The
	// maximum size read afterwards equals the plain size, 965 by 565.
	ASSERT_EQ(0, f.gui->init());
	f.gui->set_default_state();
	f.gui->get_max_window_size(w, h);
	EXPECT_EQ(965, w);
	EXPECT_EQ(565, h);
}

TEST(JXVarnixGuiLife, the_build_runs_once)
{
	GuiRootFixture f;
	ASSERT_TRUE(f.gui->is_built());
	// The address serves as a witness that the second set_default_state left the control list
	// alone. The two subdivision counts below would grow if the groups were filled twice.
	mppi::MetaControl const* const first = &f.gui->use_mcl() [0];
	f.gui->set_default_state();
	EXPECT_EQ(first, &f.gui->use_mcl() [0]);
	EXPECT_EQ(1, f.gui->use_gui_layout().use_cgs(3).get_nbr_subdivs());
	EXPECT_EQ(2, f.gui->use_gui_layout().use_bks(0).get_nbr_subdivs());
}

// Each case in a process of its own: pictures once read stay for the
// process's life. The instance goes on without its editor, which says why.
TEST(JXVarnixGuiLife, a_damaged_or_missing_picture_or_font_keeps_the_editor_shut_and_says_which)
{
	// A picture or font name and the size its file is cut to before the editor reads it.
	struct Case
	{
		char const* name;
		long size;  // -1: no file
	};
	// The cases take both ends of the picture table and the first font: an empty file, a one-byte
	// file and a missing one.
	for (Case const& c : { Case { JXVarnixGui::_pic_ref_arr [0].name, 0 }, Case { JXVarnixGui::_pic_ref_arr [0].name, 1 },
		Case { JXVarnixGui::_pic_ref_arr [JXVarnixGui::NBR_PIC - 1].name, -1 }, Case { JXVarnixGui::_font_ref_arr [0], 1 } })
	{
		SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.size) + " bytes");
		// The child answers with text: an empty string is a pass, anything else says which check
		// failed.
		plx_test::expect_in_own_process([&c] () -> std::string {
			// Init is held back, because the file must be damaged before the editor gets to read
			// it.
			GuiRootFixture f(false);
			std::string const file = f.dsp_f.bundle.path() + "/Contents/Resources/apic2/" + c.name + ".apic";
			if (c.size < 0)
			{
				std::filesystem::remove(file);
			}
			else
			{
				std::filesystem::resize_file(file, std::uintmax_t(c.size));
			}
			// Capturing starts ahead of init, since the first of the two expected errors is logged
			// during loading.
			plx_test::LogCapture log;
			// A bad resource does not make init fail: it returns 0, and the cause is kept for
			// get_rsc_failure.
			if (f.gui->init() != 0)
			{
				return "init failed";
			}
			if (f.gui->get_rsc_failure().find(c.name) == std::string::npos)
			{
				return "the reason names no file: " + f.gui->get_rsc_failure();
			}
			// With the resources missing this must build nothing and leave the window without a
			// root group.
			f.gui->set_default_state();
			if (f.gui->is_built() || f.win.get_ctrl_group_root() != nullptr)
			{
				return "something was built";
			}
			if (f.gui->open(nullptr) != -1 || f.gui->is_open())
			{
				return "the editor opened";
			}
			std::vector<std::string> errors;
			for (auto const& line : log.lines())
			{
				// Lines of other levels may be logged freely; the count below is about errors
				// alone.
				if (line.level == brn::zlog::Debugger::Level_ERROR)
				{
					errors.push_back(line.msg);
				}
			}
			// Exactly two errors in this order, one from the loading and one from the refused
			// open, both ending with the same reason.
			if (   errors.size() != 2 || errors [0] != "Editor pictures not loaded, the editor stays shut: " + f.gui->get_rsc_failure()
			    || errors [1] != "Editor not opened: " + f.gui->get_rsc_failure())
			{
				return "log: " + ::testing::PrintToString(errors);
			}
			// Restoring an editor that was not built must do no harm; getting past this call is
			// the check.
			f.gui->restore();
			return "";
		});
	}
}

TEST(JXVarnixGuiLife, a_failing_host_init_is_returned_before_any_loading)
{
	GuiRootFixture f(false);
	// The value has to come back unchanged from init, and the picture count of 0 shows that init
	// left before the loading step.
	f.host._init_ret = -5;
	EXPECT_EQ(-5, f.gui->init());
	EXPECT_EQ(0, f.gui->get_nbr_pic());
}

TEST(JXVarnixGuiLife, open_and_close_ten_times)
{
	GuiRootFixture f;
	JXVarnixDsp& dsp = *f.dsp_f.dsp;
	for (int n = 0; n < 10; ++n)
	{
		// From the second round on, this shows that the close before it stopped the four timers;
		// one left running would add up here.
		EXPECT_TRUE(f.win.get_running_timers().empty()) << n;
		ASSERT_EQ(0, f.gui->open(nullptr)) << n;
		EXPECT_TRUE(f.win.is_open());
		// The slow and fast timers, the scopes' own and the clip LED's.
		ASSERT_EQ(4u, f.win.get_running_timers().size()) << n;
		// The ids are asked for again in each round, so nothing here depends on an open reusing
		// the earlier ones.
		int const slow_id = f.gui->use_timer_multi_client_slow().get_timer_id();
		int const fast_id = f.gui->use_timer_multi_client_fast().get_timer_id();
		int const scope_id = f.gui->use_oscillo_mgr().get_timer_id();
		EXPECT_DOUBLE_EQ(0.5, f.win.get_running_timers().at(slow_id));
		EXPECT_NEAR(1.0 / 30, f.win.get_running_timers().at(fast_id), 1e-6);
		// The nearest float to 1/30 is about 1.7e-9 too large, far more than EXPECT_DOUBLE_EQ lets
		// pass. The expected value is therefore that same float widened to double, while the fast
		// timer above is compared with a tolerance.
		EXPECT_DOUBLE_EQ(double(0.0333333351f), f.win.get_running_timers().at(scope_id));
		int const led_id = f.gui->use_gui_master().use_clip_led().get_timer_id();
		EXPECT_NEAR(0.01, f.win.get_running_timers().at(led_id), 1e-6);
		// A second open while open is refused and changes nothing.
		EXPECT_EQ(-1, f.gui->open(nullptr));
		f.gui->close();
		EXPECT_FALSE(f.win.is_open());
		EXPECT_FALSE(dsp.use_effect().use_clip_detector().is_clipping());
	}
	EXPECT_TRUE(f.win.get_running_timers().empty());
	// A close without open is harmless.
	f.gui->close();
}

// Built for the host, the editor holds its pictures' sizes only; the first
// open reads every picture, a later one reads nothing again.
TEST(JXVarnixGuiLife, pictures_are_read_at_the_first_open_not_before)
{
	GuiRootFixture f;
	ASSERT_EQ(JXVarnixGui::NBR_PIC, f.gui->get_nbr_pic());
	EXPECT_EQ(0, f.gui->get_nbr_pic_loaded());
	ASSERT_EQ(0, f.gui->open(nullptr));
	EXPECT_EQ(JXVarnixGui::NBR_PIC, f.gui->get_nbr_pic_loaded());
	f.gui->close();
	// The counter is compared with itself across the second open, so whatever was read earlier
	// does not matter.
	std::int64_t const reads = sys::ResourceManager::use_instance().get_nbr_files_read("apic2");
	ASSERT_EQ(0, f.gui->open(nullptr));
	EXPECT_EQ(reads, sys::ResourceManager::use_instance().get_nbr_files_read("apic2"));
}

TEST(JXVarnixGuiLife, window_resizing_follows_the_host_property)
{
	struct Case { double can_resize; bool flag; };
	// Any answer but zero counts as yes, even a negative one or NaN. A test for "greater than 0"
	// would turn down both -3.5 and NaN.
	for (Case const& c : { Case { 0.0, false }, Case { 1.0, true }, Case { -3.5, true },
	                       Case { std::numeric_limits<double>::quiet_NaN(), true } })
	{
		GuiRootFixture f;
		// Set after the build and before the open, so the editor has to ask the host when it
		// opens.
		f.host._can_resize = c.can_resize;
		ASSERT_EQ(0, f.gui->open(nullptr));
		EXPECT_EQ(c.flag, f.win.can_resize()) << c.can_resize;
	}
}

TEST(JXVarnixGuiLife, a_failing_window_open_is_answered)
{
	GuiRootFixture f;
	// The window's own error code must reach the caller as it is, not turned into the -1 of a
	// refused open.
	f.win.set_open_result(-9);
	EXPECT_EQ(-9, f.gui->open(nullptr));
}

TEST(JXVarnixGuiParam, every_host_parameter_has_a_control_and_bad_indices_are_ignored)
{
	GuiRootFixture f;
	mppi::MetaControlList& mcl = f.gui->use_mcl();
	ASSERT_EQ(1216u, mcl.size());
	for (int i = 0; i < 1216; ++i)
	{
		// An assertion that ends the test, as the lines below use the control behind an entry
		// without checking it.
		ASSERT_TRUE(mcl [size_t(i)].is_connected()) << i;
	}
	f.gui->set_param(5, 0.25f, 0);
	EXPECT_DOUBLE_EQ(0.25, mcl [5].use_control()->get_val());
	// One below the range, the first index past its end, and one far beyond it.
	for (int i : { -1, 1216, 1 << 30 })
	{
		f.gui->set_param(i, 0.75f, 0);
		f.gui->set_control_top_layer_pic(i, 1);
	}
	EXPECT_DOUBLE_EQ(0.25, mcl [5].use_control()->get_val());
	// Values coming in through set_param must not be sent back to the host as if the user had
	// moved a control.
	EXPECT_EQ(0, f.host._nbr_set_param);
}

TEST(JXVarnixGuiParam, before_the_build_parameter_calls_do_nothing)
{
	// Initialised but not built: the control list is still empty, so even index 0 is out of range
	// for these calls.
	GuiRootFixture f(true, false);
	f.gui->set_param(0, 0.5f, 0);
	f.gui->set_tempo(120);
	f.gui->set_control_top_layer_pic(0, 1);
	EXPECT_EQ(0u, f.gui->use_mcl().size());
}

TEST(JXVarnixGuiParam, set_tempo_rereads_the_tempo_parameter)
{
	GuiRootFixture f;
	mppi::MetaControl& mc = f.gui->use_mcl() [0];
	// Written straight to the parameter, so the control knows nothing of it until set_tempo makes
	// it look.
	mc.use_param().set_norm_val(0.375f);
	// The argument is deliberately far from the parameter's value: the control must end up on what
	// the parameter holds, not on 999.
	f.gui->set_tempo(999);
	EXPECT_NEAR(mc.use_param().get_norm_val(), mc.use_control()->get_val(), 1e-6);
	// Rules out a match in which both sides are simply 0.
	EXPECT_NE(0.0, mc.use_control()->get_val());
}

TEST(JXVarnixGuiLife, the_edit_buttons_are_skinned_and_placed_out_of_sight)
{
	GuiRootFixture f;
	GuiEdit& edit = f.gui->use_gui_edit();
	EXPECT_EQ(f.gui.get(), edit.get_gui());
	struct Case { pengui::PushButton const& pb; pengui::Coord2D pos; int right; };
	for (Case const& c : { Case { edit.use_copy_button(), { 378, 10 }, 27 }, Case { edit.use_paste_button(), { 410, 0 }, 37 } })
	{
		EXPECT_EQ(c.pos, c.pb.get_rel_coord());
		EXPECT_EQ(2, c.pb.get_nbr_button_frames());
		EXPECT_EQ(c.right, c.pb.get_box().right);
		// They have a place and a skin but belong to no control group.
		EXPECT_EQ(nullptr, c.pb.get_group());
	}
}

TEST(JXVarnixGuiLife, a_holder_never_built_goes_cleanly)
{
	// Construction is half of the test; the other half is the destructor at the end of the scope,
	// run on members that were not set up.
	JXVarnixGuiData data;
	EXPECT_EQ(0u, data.mcl.size());
	EXPECT_EQ(0u, data.invisible_knob_arr.size());
	EXPECT_EQ(-1, data.timer_multi_client_fast.get_timer_id());
}

TEST(JXVarnixGuiOpen, each_open_gives_the_controls_their_default_as_neutral_value)
{
	GuiRootFixture f;
	mppi::MetaControlList& mcl = f.gui->use_mcl();
	JXVarnixDsp& dsp = *f.dsp_f.dsp;
	// The tempo spin and a spare knob: a reset goes back to the default and
	// reaches the parameter through the host.
	for (int n = 0; n < 2; ++n)
	{
		// The first parameter, one in the middle and the last.
		for (int i : { 0, 5, 1215 })
		{
			mppi::NormalizedParamInterface& param = dsp.get_param_ref(i);
			float const def = param.get_norm_default();
			// Picks a value on the far side of the default, at least 0.375 away from it: a default
			// of 0.5 gives 0.125, one of 0.25 gives 0.875. The comparisons below thus cannot
			// succeed on a value that did not move.
			param.set_norm_val(def < 0.5f ? 0.875f : 0.125f);
			ASSERT_EQ(0, f.gui->open(nullptr));
			pengui::ControlInterface& ctrl = *mcl [size_t(i)].use_control();
			// The parameter changed while the editor was closed, so the open has to bring the
			// control up to date.
			EXPECT_NEAR(param.get_norm_val(), ctrl.get_val(), 1e-6) << i;
			ctrl.reset_to_neutral(200);
			EXPECT_NEAR(def, ctrl.get_val(), 1e-6) << i;
			EXPECT_NEAR(def, param.get_norm_val(), 1e-6) << i;
			f.gui->close();
		}
	}
	EXPECT_GT(f.host._nbr_set_param, 0);
}

TEST(JXVarnixGuiOpen, the_user_level_is_basic_until_the_first_open_and_then_expert)
{
	GuiRootFixture f;
	// The cast relies on the editor's pane manager being a GuiPane; the level set on the editor
	// must show up there too.
	GuiPane& pane = static_cast<GuiPane&>(f.gui->use_pane_mgr());
	EXPECT_FALSE(f.gui->is_ui_level_expert());
	EXPECT_FALSE(pane.is_ui_level_expert());
	for (int n = 0; n < 2; ++n)
	{
		ASSERT_EQ(0, f.gui->open(nullptr));
		EXPECT_TRUE(f.gui->is_ui_level_expert()) << n;
		EXPECT_TRUE(pane.is_ui_level_expert()) << n;
		// Lowered by hand, so the second round proves that an open raises the level again. The
		// close must leave it at basic in both rounds.
		f.gui->set_ui_level_expert(false);
		EXPECT_FALSE(pane.is_ui_level_expert());
		f.gui->close();
		EXPECT_FALSE(f.gui->is_ui_level_expert());
	}
}

TEST(JXVarnixGuiOpen, the_quality_item_follows_the_engine_at_each_open)
{
	GuiRootFixture f;
	JXVarnixDsp& dsp = *f.dsp_f.dsp;
	// The expected state goes on, off, on, so a stale item from the round before would be noticed.
	// The factor is changed while the editor is closed.
	for (int factor : { 2, 1, 4 })
	{
		dsp.set_ovrspl(factor);
		ASSERT_EQ(0, f.gui->open(nullptr));
		EXPECT_EQ(factor >= 2, f.gui->use_gui_info().use_quality_item().is_checked()) << factor;
		f.gui->close();
	}
}

TEST(JXVarnixGuiOpen, the_keyboard_manager_drains_the_dsp_parts_box_which_takes_posts_only_while_open)
{
	GuiRootFixture f;
	JXVarnixDsp& dsp = *f.dsp_f.dsp;
	mppi::MidiKbdOutbox& box = dsp.use_kbd_outbox();
	KbdMgrProbe probe;
	// Given while closed, the manager is merely remembered: its source stays null until the first
	// open.
	f.gui->set_kbd_mgr(&probe);
	EXPECT_EQ(&probe, f.gui->use_kbd_mgr());
	// What the DSP part and its synth core report: a note and a bend.
	auto play = [&dsp] {
		dsp.send_midi_note_on(0, 60, 60, 0, 1, false);
		dsp.use_synth_core().send_midi_pitch_bend(0, 0.5f);
	};
	play();
	EXPECT_EQ(0, drain(box));
	EXPECT_EQ(nullptr, probe._source_ptr);
	for (int n = 0; n < 3; ++n)
	{
		SCOPED_TRACE(n);
		ASSERT_EQ(0, f.gui->open(nullptr));
		EXPECT_EQ(&box, probe._source_ptr);
		play();
		EXPECT_EQ(2, drain(box));
		f.gui->close();
		// Posts made after the close are dropped, not kept for the next open; otherwise the drain
		// below would find two.
		play();
		EXPECT_EQ(0, drain(box));
	}
	// A manager given while open is handed the box at once, the one before
	// loses it; with none the box takes nothing.
	ASSERT_EQ(0, f.gui->open(nullptr));
	KbdMgrProbe other;
	f.gui->set_kbd_mgr(&other);
	EXPECT_EQ(&box, other._source_ptr);
	EXPECT_EQ(nullptr, probe._source_ptr);
	play();
	EXPECT_EQ(2, drain(box));
	// Without a manager nobody would empty the box, so it must stop taking posts although the
	// editor is still open.
	f.gui->set_kbd_mgr(nullptr);
	EXPECT_EQ(nullptr, other._source_ptr);
	play();
	EXPECT_EQ(0, drain(box));
	f.gui->close();
}

// The audio thread's MIDI handlers post while the main thread opens and
// closes the editor and drains the box.
TEST(JXVarnixGuiThreads, notes_reach_the_keyboard_while_the_editor_opens_and_closes)
{
	GuiRootFixture f;
	JXVarnixDsp& dsp = *f.dsp_f.dsp;
	mppi::MidiKbdOutbox& box = dsp.use_kbd_outbox();
	KbdMgrProbe kbd;
	f.gui->set_kbd_mgr(&kbd);
	std::atomic<bool> stop { false };
	std::thread audio([&] {
		// Posts without a pause, so that opens and closes fall at arbitrary points between and
		// inside the two calls.
		while (!stop.load())
		{
			dsp.send_midi_note_on(0, 60, 60, 0, 1, false);
			dsp.use_synth_core().send_midi_pitch_bend(0, 0.25f);
		}
	});
	for (int n = 0; n < 20; ++n)
	{
		ASSERT_EQ(0, f.gui->open(nullptr));
		drain(box);
		f.gui->close();
		// Takes what was posted between the drain above and the moment the close took effect.
		drain(box);
	}
	// Must come before the join, as the thread leaves its loop on this flag alone.
	stop = true;
	audio.join();
	// With the thread gone the box is emptied once more, so the last post is judged by itself: the
	// editor is closed and it must not get in.
	drain(box);
	dsp.send_midi_note_on(0, 60, 60, 0, 1, false);
	EXPECT_EQ(0, drain(box));
}

TEST(JXVarnixGuiOpen, the_analysis_runs_only_while_open)
{
	GuiRootFixture f;
	JXVarnixDsp& dsp = *f.dsp_f.dsp;
	dsp::ClipDetector& clip = dsp.use_effect().use_clip_detector();
	// Two of the samples, 2.0 and -3.0, lie beyond plus or minus 1. The same block is fed before,
	// during and after the open, so the editor's state is what makes the difference.
	float const loud [4] = { 0.5f, 2.0f, -3.0f, 0.0f };
	clip.process_block(loud, 4);
	EXPECT_FALSE(clip.is_clipping());
	ASSERT_EQ(0, f.gui->open(nullptr));
	clip.process_block(loud, 4);
	EXPECT_TRUE(clip.is_clipping());
	f.gui->close();
	// The close itself clears the state, with no further block needed; the block after it must not
	// set it again.
	EXPECT_FALSE(clip.is_clipping());
	clip.process_block(loud, 4);
	EXPECT_FALSE(clip.is_clipping());
}

TEST(JXVarnixGuiParam, a_bank_from_the_dsp_part_is_taken_in_any_state)
{
	mppi::BankManager bank;
	bank.set_nbr_prog(12);
	// Initialised but not built. Below, the built editor takes the same bank closed, then open,
	// and is restored at the end; coming through all of it is the test.
	GuiRootFixture unbuilt(true, false);
	unbuilt.gui->update_bank(bank);
	GuiRootFixture f;
	f.gui->update_bank(bank);
	ASSERT_EQ(0, f.gui->open(nullptr));
	f.gui->update_bank(bank);
	f.gui->close();
	f.gui->restore();
	EXPECT_TRUE(f.gui->is_built());
}

}  // namespace

namespace
{

// Parameter changes from other threads reach the controls only on the
// editor's fast timer, newest value first; a change made on the editor's
// thread in between is not undone by an older one still waiting.
TEST(JXVarnixGuiThreads, a_change_from_another_thread_waits_for_the_fast_timer)
{
	GuiRootFixture f;
	ASSERT_EQ(0, f.gui->open(nullptr));
	// A constant known at compile time, which the lambdas below can use without capturing it.
	int const index = 5;
	pengui::ControlInterface* const ctrl_ptr = f.gui->use_mcl() [index].use_control();
	ASSERT_NE(nullptr, ctrl_ptr);
	// The test window runs a timer when told to, so nothing reaches the controls between two
	// checks unless this is called.
	auto fire_fast = [&f] {
		ASSERT_TRUE(f.win.fire_timer(f.gui->use_timer_multi_client_fast().get_timer_id()));
	};

	// A change on the editor's own thread takes effect at once, without the timer.
	f.gui->set_param(index, 0.25f, 0);
	EXPECT_DOUBLE_EQ(0.25, ctrl_ptr->get_val());

	// Two values for one index leave the later one, 0.75. The bad indices check that this route
	// ignores them as the direct one does.
	std::thread other([&f] {
		f.gui->set_param(index, 0.5f, 0);
		f.gui->set_param(index, 0.75f, 0);
		f.gui->set_param(-1, 0.5f, 0);
		f.gui->set_param(1 << 20, 0.5f, 0);
	});
	// Joining first makes the outcome certain: both changes are waiting by now, and the control
	// must still show 0.25.
	other.join();
	EXPECT_DOUBLE_EQ(0.25, ctrl_ptr->get_val());
	fire_fast();
	EXPECT_DOUBLE_EQ(0.75, ctrl_ptr->get_val());

	std::thread late([&f] { f.gui->set_param(index, 0.125f, 0); });
	late.join();
	// This direct change has to cancel the 0.125 still waiting; if it did not, the timer would put
	// the control back to that older value.
	f.gui->set_param(index, 0.5f, 0);
	fire_fast();
	EXPECT_DOUBLE_EQ(0.5, ctrl_ptr->get_val());
	f.gui->close();
}

}  // namespace
