/*
 * Drives hidden parameters along the path between a DSP part and an editor. The fixture registers
 * three parameters, initialises the part, then sets up the GUI manager and binds two knobs. A knob
 * change goes through its listener and the GUI command to the parameter; a DSP change goes through
 * the DSP command. Observers count what reaches the parameters and spies what reaches the knobs. A
 * DSP change made on the editor's thread shows at once, while one from another thread waits until
 * show_pending is called.
 */
#include "mppi/hidden/HPDspPart.h"
#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPGuiMgr.h"
#include "mppi/hidden/HPListenerBase.h"
#include "mppi/hidden/HPMasterMgr.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/params/ParamOutbox.h"
#include "mppi/params/ParamReserved.h"
#include "pengui/Knob.h"

#include "lib/mppi/support/DspStub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

using namespace mppi;

namespace
{

class HPEditorPart : public plx_test::DspStub, public HPDspPart
{
};

class HPEditorObserver : public NotifiedInterface
{
public:
	void notify(NotifierInterface&) override { ++_cnt; }
	// Atomic because the notification comes on whichever thread changes the parameter.
	std::atomic<int> _cnt{0};
};

// Counts the values a control takes, after the binding listener.
class HPEditorSpy : public pengui::DefaultEventListener
{
public:
	double change_num_val(double val, int) override
	{
		++_cnt;
		return val;
	}
	int _cnt = 0;
};

// The DSP part with three hidden parameters and an editor that shows the
// first two of them (index 2 has a meta control but no control).
class HPEditorTest : public ::testing::Test
{
protected:
	static constexpr int NBR = 3;

	void SetUp() override
	{
		for (int k = 0; k < NBR; ++k)
		{
			basic::SharedPtr<NormalizedParamInterface> p(new ParamReserved);
			p->set_observer(&_obs[k]);
			// Registered in loop order, so parameter k reports to observer k.
			_part.use_hp_dsp_mgr().register_param(p);
		}
		ASSERT_EQ(0, _part.init_hp());
		_mcl.resize(NBR);
		_gui_ptr = std::make_unique<HPGuiMgr>(_part.use_hp_main_mgr(), _mcl, _part.use_hp_main_mgr().use_gui_outbox());
		_part.use_hp_main_mgr().set_gui_mgr(*_gui_ptr);
		_cmd.set_main_mgr(_part.use_hp_main_mgr());
		for (int k = 0; k < 2; ++k)
		{
			_listener[k].set_cmd(_cmd);
			_listener[k].set_meta_list(_mcl);
			_listener[k].associate_param(k, _part.use_hp_main_mgr().use_param_ref(k));
			// Connected before the spy is appended, so the spy sits behind the binding listener.
			_mcl[size_t(k)].connect(_knob[k], _listener[k]);
			_knob[k].push_back_listener(&_spy[k]);
		}
	}

	NormalizedParamInterface& param(int k) { return _part.use_hp_main_mgr().use_param_ref(k); }

	// Declared before the part, so they outlive the parameters that point to them.
	HPEditorObserver _obs[NBR];
	HPEditorPart _part;
	HPMetaControlList _mcl;
	std::unique_ptr<HPGuiMgr> _gui_ptr;
	HPGuiCmd _cmd;
	HPListenerBase _listener[2];
	pengui::Knob _knob[2];
	HPEditorSpy _spy[2];
};

TEST_F(HPEditorTest, EditorChangeReachesParameterAndControlOnce)
{
	// Hidden parameters are not arbitrated: the priority makes no difference.
	for (int prio : {200, 0})
	{
		const int obs_before = _obs[0]._cnt;
		const int spy_before = _spy[0]._cnt;
		// Both values are exact in float, so the knob can be compared as a double; they differ, so
		// the second pass is a real change.
		const double v = prio == 200 ? 0.75 : 0.5;
		ASSERT_TRUE(_knob[0].set_val_user(v, prio));
		EXPECT_FLOAT_EQ(float(v), param(0).get_norm_val());
		EXPECT_EQ(obs_before + 1, _obs[0]._cnt);
		// One pass for the echo, one for the user's own change.
		EXPECT_EQ(spy_before + 2, _spy[0]._cnt);
		EXPECT_DOUBLE_EQ(v, _knob[0].get_val());
	}
	EXPECT_EQ(0, _obs[1]._cnt);
}

TEST_F(HPEditorTest, DspChangeOnEditorThreadShowsAtOnce)
{
	_part.use_hp_dsp_cmd().set_param(1, 0.25f);
	EXPECT_EQ(1, _obs[1]._cnt);
	EXPECT_EQ(1, _spy[1]._cnt);
	EXPECT_DOUBLE_EQ(0.25, _knob[1].get_val());
	// Nothing may be left for the timer, or the knob would move a second time.
	_gui_ptr->show_pending();
	EXPECT_EQ(1, _spy[1]._cnt);
}

TEST_F(HPEditorTest, UnshownAndUnknownIndicesAreIgnored)
{
	_part.use_hp_dsp_cmd().set_param(2, 0.5f);  // meta control not connected
	EXPECT_EQ(1, _obs[2]._cnt);
	_gui_ptr->set_param(-1, 0.5f);
	_gui_ptr->set_param(NBR, 0.5f);
	// A NaN at a valid index must be dropped, as well as the two indices just outside 0 to 2.
	_gui_ptr->set_param(0, std::numeric_limits<float>::quiet_NaN());
	_gui_ptr->show_pending();
	EXPECT_EQ(0, _spy[0]._cnt + _spy[1]._cnt);

	HPMetaControl loose;
	loose.set_param(0.5, 0);
	loose.update_param();
	EXPECT_FALSE(loose.is_connected());
}

TEST_F(HPEditorTest, UnboundListenerSendsNothing)
{
	HPListenerBase fresh;
	EXPECT_EQ(-1, fresh.get_param_index());
	EXPECT_DOUBLE_EQ(0.5, fresh.change_num_val_user(0.5, 200));
	// A command alone is not enough: the index is still -1, so the value comes back unchanged and
	// no parameter is touched.
	fresh.set_cmd(_cmd);
	EXPECT_DOUBLE_EQ(0.5, fresh.change_num_val_user(0.5, 200));
	for (auto const& o : _obs)
	{
		EXPECT_EQ(0, o._cnt);
	}
}

TEST_F(HPEditorTest, RefreshUsesCurrentValue)
{
	// Written straight to the parameter, past the command, so the refresh has to fetch the value
	// itself.
	param(0).set_norm_val(0.375f);
	_mcl[0].update_param();
	EXPECT_DOUBLE_EQ(0.375, _knob[0].get_val());
	param(1).set_norm_val(0.625f);
	_listener[1].update_display();
	EXPECT_DOUBLE_EQ(0.625, _knob[1].get_val());
	EXPECT_EQ(&param(1), &_mcl[1].use_param());
}

TEST_F(HPEditorTest, OffThreadChangeWaitsForTheTimerAndNewestWins)
{
	std::thread audio([this] {
		_part.use_hp_dsp_cmd().set_param(0, 0.125f);
		_part.use_hp_dsp_cmd().set_param(0, 0.625f);
		_part.use_hp_dsp_cmd().set_param(1, 0.25f);
	});
	audio.join();
	// Both changes have reached the parameter by now, but the knob has not moved; the tick then
	// shows only 0.625, one move for two changes.
	EXPECT_EQ(2, _obs[0]._cnt);
	EXPECT_FLOAT_EQ(0.625f, param(0).get_norm_val());
	EXPECT_EQ(0, _spy[0]._cnt + _spy[1]._cnt);

	_gui_ptr->show_pending();
	EXPECT_EQ(1, _spy[0]._cnt);
	EXPECT_EQ(1, _spy[1]._cnt);
	EXPECT_DOUBLE_EQ(0.625, _knob[0].get_val());
	EXPECT_DOUBLE_EQ(0.25, _knob[1].get_val());
	_gui_ptr->show_pending();
	EXPECT_EQ(2, _spy[0]._cnt + _spy[1]._cnt);
}

TEST_F(HPEditorTest, EditorChangeAfterQueuedOneIsNotUndoneByTheTimer)
{
	std::thread audio([this] { _part.use_hp_dsp_cmd().set_param(0, 0.25f); });
	audio.join();
	// The user's value comes after the queued 0.25, so the tick must not bring that one back.
	ASSERT_TRUE(_knob[0].set_val_user(0.75, 200));
	_gui_ptr->show_pending();
	EXPECT_DOUBLE_EQ(0.75, _knob[0].get_val());
	EXPECT_FLOAT_EQ(0.75f, param(0).get_norm_val());
}

// The audio thread keeps changing a parameter while the editor's timer ticks:
// the control ends on the last value and is never moved more than once per
// change.
TEST_F(HPEditorTest, ConcurrentChangesEndOnTheLastValue)
{
	constexpr int N = 2000;
	std::atomic<bool> done{false};
	std::thread audio([this, &done] {
		for (int i = 1; i <= N; ++i)
		{
			// Odd steps go to parameter 1, even ones to 0: their last values are 1999/2000 and
			// 2000/2000.
			_part.use_hp_dsp_cmd().set_param(i & 1, float(i) / float(N));
		}
		done.store(true);
	});
	while (!done.load())
	{
		_gui_ptr->show_pending();
		std::this_thread::yield();
	}
	audio.join();
	// Picks up a change queued after the loop's last tick.
	_gui_ptr->show_pending();
	EXPECT_DOUBLE_EQ(1.0, _knob[0].get_val());
	EXPECT_FLOAT_EQ(float(N - 1) / float(N), float(_knob[1].get_val()));
	EXPECT_LE(_spy[0]._cnt + _spy[1]._cnt, N);
}

// Editors link, show and go while the audio thread keeps changing hidden
// parameters: the changes reach the DSP part and its box, never an editor's
// manager, which may be gone by then.
TEST_F(HPEditorTest, audio_changes_while_editors_link_and_go_reach_only_the_dsp_part)
{
	// Unlinked before it is destroyed, so the main manager is not left with a reference to a dead
	// editor.
	_part.use_hp_main_mgr().clear_gui_mgr();
	_gui_ptr.reset();
	constexpr int N = 20000;
	std::atomic<bool> done { false };
	std::thread audio([this, &done] {
		for (int i = 1; i <= N; ++i)
		{
			_part.use_hp_dsp_cmd().set_param(i % NBR, float(i) / float(N));
		}
		done.store(true);
	});
	int nbr_editor = 0;
	// The second condition ensures at least one editor even if the audio thread finishes first.
	while (!done.load() || nbr_editor == 0)
	{
		HPMetaControlList mcl;
		mcl.resize(NBR);
		auto editor = std::make_unique<HPGuiMgr>(_part.use_hp_main_mgr(), mcl, _part.use_hp_main_mgr().use_gui_outbox());
		_part.use_hp_main_mgr().set_gui_mgr(*editor);
		editor->show_pending();
		_part.use_hp_main_mgr().clear_gui_mgr();
		editor.reset();
		++nbr_editor;
	}
	audio.join();
	// 20000 % 3 = 2, so the last change, 20000/20000 = 1, went to parameter 2.
	EXPECT_FLOAT_EQ(1.f, param(N % NBR).get_norm_val());
	// The temporary editors use their own unconnected lists, so the fixture's knobs stay still.
	EXPECT_EQ(0, _spy[0]._cnt + _spy[1]._cnt);
	EXPECT_FALSE(_part.use_hp_main_mgr().use_gui_outbox().is_open());
}

TEST(HPMasterMgrTest, StoresWhatTheEditorGives)
{
	HPMasterMgr mm;
	EXPECT_EQ(nullptr, mm.use_cmd_ptr());
	EXPECT_EQ(nullptr, mm.use_mcl_ptr());
	EXPECT_EQ(nullptr, mm.use_current_mgr_ptr());
	EXPECT_EQ(nullptr, mm.use_mgr_ptr());
	EXPECT_EQ(nullptr, mm.use_dsp_ptr());
	HPGuiCmd cmd;
	HPMetaControlList mcl;
	mm.set_cmd_ptr(&cmd);
	mm.set_mcl_ptr(&mcl);
	EXPECT_EQ(&cmd, mm.use_cmd_ptr());
	EXPECT_EQ(&mcl, mm.use_mcl_ptr());
}

}  // namespace
