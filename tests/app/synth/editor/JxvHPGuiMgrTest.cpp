/*
 * Follows a hidden parameter between the DSP part and the editor's controls. A change made on the
 * editor's thread reaches the connected knob at once, while one made on another thread waits until
 * the fast timer fires. The thread tests then let an audio thread write parameters through the DSP
 * command while the editor is unlinked and destroyed, and check that the DSP side still holds the
 * right value.
 */
#include "app/synth/support/GuiRootFixture.h"

#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JxvHPGuiMgr.h"

#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPListenerBase.h"
#include "mppi/hidden/HPMainMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/ParamOutbox.h"
#include "pengui/Knob.h"
#include "pengui/TimerMultiClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <typeinfo>

namespace
{

using plx_test::GuiRootFixture;

// Master volume bound to a knob, as a panel binds it.
struct HPBound
{
	GuiRootFixture f;
	pengui::Knob knob;
	mppi::HPListenerBase listener;
	// This initialiser reads f, and members are initialised in the order of their declaration, so
	// f must stay above it.
	JxvHPGuiMgr& mgr = f.gui->use_hp_gui_mgr();
	static constexpr int INDEX = JXVarnixDsp::HiddenParam_MASTER_VOL;

	HPBound()
	{
		listener.set_meta_list(mgr.use_hp_mcl());
		listener.set_cmd(f.gui->use_hp_gui_cmd());
		listener.associate_param(INDEX, mgr.use_param_ref(INDEX));
		// The connection is what lets set_param on this index reach the knob; an index without one
		// is ignored, as tested below.
		mgr.use_hp_mcl() [INDEX].connect(knob, listener);
	}
};

TEST(JxvHPGuiMgrInit, list_size_and_sources)
{
	GuiRootFixture f;
	JxvHPGuiMgr& mgr = f.gui->use_hp_gui_mgr();
	EXPECT_EQ(3656, mgr.get_nbr_param());
	EXPECT_EQ(3656u, mgr.use_hp_mcl().size());
	EXPECT_EQ(f.gui.get(), mgr.get_gui());
	mppi::HPMainMgr& src = f.dsp_f.dsp->use_hp_main_mgr();
	// Addresses are compared, not values: the editor's manager hands out the DSP part's own
	// parameter object, so both sides read the same value.
	EXPECT_EQ(&src.use_param_ref(JXVarnixDsp::HiddenParam_POLYPHONY),
	          &mgr.use_param_ref(JXVarnixDsp::HiddenParam_POLYPHONY));
}

TEST(JxvHPGuiMgrInit, an_editor_without_the_synthesizer_dsp_is_refused)
{
	JXVarnixGui gui;
	JxvHPGuiMgr mgr;
	EXPECT_THROW(mgr.init(gui), std::bad_cast);
	// Before init everything is ignored.
	mgr.set_param(0, 0.5f);
	// The failed init left the list empty, so set_param had no entry to look up and must simply
	// return.
	EXPECT_EQ(0u, mgr.use_hp_mcl().size());
}

TEST(JxvHPGuiMgrParam, an_editor_change_comes_back_to_its_control)
{
	HPBound b;
	b.f.gui->use_hp_gui_cmd().set_param(HPBound::INDEX, 0.25f);
	EXPECT_FLOAT_EQ(0.25f, b.mgr.use_param_ref(HPBound::INDEX).get_norm_val());
	// 0.25 is exact in float and in double, so the trip through both types loses nothing.
	EXPECT_DOUBLE_EQ(0.25, b.knob.get_val());
}

TEST(JxvHPGuiMgrParam, unknown_or_unconnected_indices_are_ignored)
{
	HPBound b;
	b.mgr.set_param(HPBound::INDEX, 0.5f);
	// -1 and 3656 are just outside the list and 1 << 30 is far outside. The polyphony index and
	// 3655 are valid, but no control is connected to them.
	for (int i : { -1, 3656, 1 << 30, int(JXVarnixDsp::HiddenParam_POLYPHONY), 3655 })
	{
		b.mgr.set_param(i, 0.9f);
	}
	EXPECT_DOUBLE_EQ(0.5, b.knob.get_val());
}

TEST(JxvHPGuiMgrParam, another_thread_waits_for_the_fast_timer)
{
	HPBound b;
	b.mgr.set_param(HPBound::INDEX, 0.5f);
	std::thread other([&b] { b.mgr.set_param(HPBound::INDEX, 0.75f); });
	// Joined before the check, so the knob still at 0.5 is no accident of timing: the change has
	// been made by then.
	other.join();
	EXPECT_DOUBLE_EQ(0.5, b.knob.get_val());
	ASSERT_EQ(0, b.f.gui->open(nullptr));
	ASSERT_TRUE(b.f.win.fire_timer(b.f.gui->use_timer_multi_client_fast().get_timer_id()));
	EXPECT_DOUBLE_EQ(0.75, b.knob.get_val());
}

// The editor unlinks as the host lets it go; the DSP part lives on and its
// hidden parameters keep changing, on the main thread (a saved song) and on
// the audio thread (MIDI control), while that editor is gone.
TEST(JxvHPGuiMgrThreads, an_editor_that_went_is_told_nothing_more)
{
	GuiRootFixture f;
	mppi::HPMainMgr& hub = f.dsp_f.dsp->use_hp_main_mgr();
	EXPECT_TRUE(hub.use_gui_outbox().is_open());
	f.gui->restore();
	// The new editor is not linked to the DSP part, so the outbox closed by restore stays closed.
	f.gui.reset(new JXVarnixGui);
	EXPECT_FALSE(hub.use_gui_outbox().is_open());

	int const index = JXVarnixDsp::HiddenParam_MASTER_VOL;
	f.dsp_f.dsp->use_hp_dsp_cmd().set_param(index, 0.25f);
	std::thread audio([&f] {
		for (int i = 0; i <= 100; ++i)
		{
			f.dsp_f.dsp->use_hp_dsp_cmd().set_param(index, float(i) / 100.f);
		}
	});
	audio.join();
	EXPECT_FLOAT_EQ(1.f, hub.use_param_ref(index).get_norm_val());
}

// The audio thread keeps changing a hidden parameter while the editor shows
// it, unlinks and goes.
TEST(JxvHPGuiMgrThreads, audio_changes_while_the_editor_unlinks_and_goes_stay_on_the_dsp_side)
{
	GuiRootFixture f;
	ASSERT_EQ(0, f.gui->open(nullptr));
	int const index = JXVarnixDsp::HiddenParam_MASTER_VOL;
	std::atomic<bool> started { false };
	std::atomic<bool> stop { false };
	std::thread audio([&f, &started, &stop] {
		for (int i = 0; !stop.load(); ++i)
		{
			// The mask keeps the value within 0 to 1 however long the loop runs: i = 255 gives 1
			// and i = 256 starts again at 0.
			f.dsp_f.dsp->use_hp_dsp_cmd().set_param(index, float(i & 255) / 255.f);
			started.store(true);
		}
	});
	// Waits for the first write, so that the steps below really overlap with a running audio
	// thread.
	while (!started.load())
	{
		std::this_thread::yield();
	}
	for (int k = 0; k < 20; ++k)
	{
		f.gui->use_hp_gui_mgr().show_pending();
	}
	f.gui->close();
	f.gui->restore();
	// The old editor is destroyed while the audio thread is still writing, which is why stop is
	// set only afterwards. That thread goes through f.dsp_f alone and never touches f.gui.
	f.gui.reset(new JXVarnixGui);
	stop.store(true);
	audio.join();
	f.dsp_f.dsp->use_hp_dsp_cmd().set_param(index, 0.5f);
	EXPECT_FLOAT_EQ(0.5f, f.dsp_f.dsp->use_hp_main_mgr().use_param_ref(index).get_norm_val());
}

}  // namespace
