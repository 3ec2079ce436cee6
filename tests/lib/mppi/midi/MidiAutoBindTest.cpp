#include "mppi/midi/MidiAutoBindListener.h"
#include "mppi/midi/MidiAutoBindMgr.h"
#include "mppi/midi/MidiDevSelDispatcher.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/midi/PersistentMidiSettings.h"
#include "mppi/vst2linux/Vst2MidiDevSelComp.h"
#include "mppi/vst2linux/VstEvents.h"

#include "lib/mppi/support/SetupFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace mppi;

namespace
{

typedef PersistentMidiSettings::AutobindMode Mode;

constexpr long cc(int c) { return long(c) << 16; }

vst2::VstMidiEvent make_cc(int controller, int value)
{
	vst2::VstMidiEvent ev {};
	ev.type = vst2::EventType_MIDI;
	ev.byteSize = 32;
	ev.midiData[0] = char(0xB0);
	ev.midiData[1] = char(controller);
	ev.midiData[2] = char(value);
	return ev;
}

// The MIDI manager wired to the host's MIDI input as the adapter wires it,
// an editor of 16 parameters, and the auto-bind manager on its controls.
class MidiAutoBindTest : public ::testing::Test
{
protected:
	static constexpr int NBR_PARAM = 16;

	MidiAutoBindTest()
	{
		_midi.connect_obj(_client, _dsp, _sel, _cmd);
		_sel.register_dev_list(_comp);
		_comp.attach_devices();
		_midi.init();
		EXPECT_EQ(0, _sel.init());
		EXPECT_EQ(0, _sel.select_default_dev(true, false));
		_host._midi_ptr = &_midi;
		EXPECT_EQ(0, _ab.init(_ctrls._mcl, _host));
	}
	~MidiAutoBindTest() override
	{
		_sel.restore();
		_midi.restore();
	}

	void set_mode(Mode mode)
	{
		ASSERT_EQ(0, _midi.use_persistent_midi_settings().set_autobind_mode(mode));
	}
	void move(int controller, int value = 64) { _comp.use_vst_in().process_midi_event(make_cc(controller, value)); }
	long bound_to(int param) const
	{
		int ctrl_id = -1;
		return _midi.get_binded_cc(param, ctrl_id) ? ctrl_id : -1;
	}

	plx_test::NamedParamDsp _dsp { NBR_PARAM };
	plx_test::MidiTrace _client;
	plx_test::PluginCmdRecorder _cmd;
	MidiMgr _midi;
	MidiDevSelDispatcher _sel;
	Vst2MidiDevSelComp _comp;
	plx_test::SetupHost _host;
	plx_test::EditorControls _ctrls { _dsp, _host, NBR_PARAM };
	MidiAutoBindMgr _ab;
};

}  // namespace

TEST_F(MidiAutoBindTest, one_binding_mode_binds_the_touched_control_then_turns_off)
{
	set_mode(PersistentMidiSettings::AutobindMode_ONCE);
	_ab.activate_autobind(true);
	_ctrls.knob(12).activate();
	EXPECT_EQ(12, _midi.get_autobind_param());
	move(7, 127);
	EXPECT_EQ(cc(7), bound_to(12));
	// The controller drives the parameter at the MIDI priority.
	ASSERT_FALSE(_cmd._write_list.empty());
	EXPECT_EQ(12, _cmd._write_list.back().index);
	EXPECT_EQ(125, _cmd._write_list.back().priority);
	EXPECT_FALSE(_ab.is_autobind_activated());
	EXPECT_EQ(-1, _midi.get_autobind_param());
	// Once off, a further controller binds nothing.
	move(8);
	EXPECT_EQ(cc(7), bound_to(12));
	EXPECT_FALSE(_midi.is_autobinded(13));

	// Switching on again after a binding arms again.
	_ab.activate_autobind(true);
	EXPECT_TRUE(_ab.is_autobind_activated());
	EXPECT_EQ(12, _midi.get_autobind_param());
}

TEST_F(MidiAutoBindTest, keep_mode_moves_the_binding_to_each_controller)
{
	set_mode(PersistentMidiSettings::AutobindMode_KEEP);
	_ab.activate_autobind(true);
	_ctrls.knob(12).activate();
	move(7);
	EXPECT_TRUE(_ab.is_autobind_activated());
	move(8);
	EXPECT_EQ(cc(8), bound_to(12));
	EXPECT_TRUE(_ab.is_autobind_activated());
	// Touching another control re-arms on it.
	_ctrls.knob(3).activate();
	EXPECT_EQ(3, _midi.get_autobind_param());
	move(9);
	EXPECT_EQ(cc(9), bound_to(3));
	EXPECT_EQ(cc(8), bound_to(12));
	_ab.activate_autobind(false);
	EXPECT_EQ(-1, _midi.get_autobind_param());
}

TEST_F(MidiAutoBindTest, candidate_follows_touches_while_off_and_arming_needs_one)
{
	_ctrls.knob(5).activate();
	EXPECT_EQ(5, _ab.get_autobind_candidate_index());
	EXPECT_EQ(-1, _midi.get_autobind_param());
	ASSERT_NE(nullptr, _ab.get_autobind_candidate_ref());
	EXPECT_EQ(&_dsp.get_param_ref(5), _ab.get_autobind_candidate_ref());

	MidiAutoBindMgr fresh;
	EXPECT_EQ(0, fresh.init(_ctrls._mcl, _host));
	fresh.activate_autobind(true);
	EXPECT_TRUE(fresh.is_autobind_activated());
	EXPECT_EQ(-1, _midi.get_autobind_param());
	EXPECT_EQ(nullptr, fresh.get_autobind_candidate_ref());

	// Candidates outside the listeners have no parameter.
	for (int index : { -1, NBR_PARAM, NBR_PARAM + 7 })
	{
		fresh.select_param(index);
		EXPECT_EQ(nullptr, fresh.get_autobind_candidate_ref()) << index;
	}
}

TEST_F(MidiAutoBindTest, the_watcher_comes_after_the_main_listener_and_only_once)
{
	pengui::Knob& knob = _ctrls.knob(4);
	ASSERT_EQ(2, knob.get_nbr_listeners());
	EXPECT_EQ(_ctrls._listener_arr[4].get(), knob.get_listener(0));
	EXPECT_EQ(4, dynamic_cast<MidiAutoBindListener*>(knob.get_listener(1))->get_param_index());
	EXPECT_EQ(_ctrls._listener_arr[4].get(), dynamic_cast<MidiAutoBindListener*>(knob.get_listener(1))->use_main_listener());
	EXPECT_EQ(0, _ab.init(_ctrls._mcl, _host));
	EXPECT_EQ(2, knob.get_nbr_listeners());
	EXPECT_EQ(NBR_PARAM, _ab.get_nbr_listeners());
	// A user gesture still reaches the parameter through the main listener.
	EXPECT_TRUE(knob.set_val_user(0.25, 200));
	EXPECT_DOUBLE_EQ(0.25, knob.get_val());
}

// A destroyed manager leaves no listener on the controls, which can be
// touched afterwards.
TEST_F(MidiAutoBindTest, destroyed_manager_leaves_the_controls_clean)
{
	{
		MidiAutoBindMgr second;
		EXPECT_EQ(0, second.init(_ctrls._mcl, _host));
		EXPECT_EQ(3, _ctrls.knob(0).get_nbr_listeners());
	}
	for (int index = 0; index < NBR_PARAM; ++index)
	{
		EXPECT_EQ(2, _ctrls.knob(index).get_nbr_listeners()) << index;
	}
	// Under the address sanitizer, a watcher left behind would be a use after free here.
	_ctrls.knob(6).activate();
	EXPECT_EQ(6, _ab.get_autobind_candidate_index());
}

TEST(MidiAutoBindNoMidi, without_midi_manager_nothing_is_armed)
{
	plx_test::NamedParamDsp dsp(3);
	plx_test::SetupHost host;
	plx_test::EditorControls ctrls(dsp, host, 3);
	ctrls._mcl[2] = MetaControl();
	MidiAutoBindMgr ab;
	EXPECT_FALSE(ab.is_initialised());
	EXPECT_EQ(0, ab.init(ctrls._mcl, host));
	EXPECT_TRUE(ab.is_initialised());
	ab.activate_autobind(true);
	ctrls.knob(1).activate();
	EXPECT_TRUE(ab.is_autobind_activated());
	EXPECT_EQ(1, ab.get_autobind_candidate_index());
	// A meta control without a listener has no watcher.
	EXPECT_EQ(1, ctrls.knob(2).get_nbr_listeners());
	ab.select_param(2);
	EXPECT_EQ(nullptr, ab.get_autobind_candidate_ref());
}

// The MIDI thread learns while the editor arms, touches and asks; the next
// check after the controller came through sees the binding.
TEST_F(MidiAutoBindTest, binding_made_on_the_midi_thread_completes_on_the_editor_thread)
{
	set_mode(PersistentMidiSettings::AutobindMode_ONCE);
	// Controllers without a second meaning (no 14-bit halves, no (N)RPN, no
	// channel mode).
	for (int round = 0; round < 16; ++round)
	{
		const int param = (round * 5) % NBR_PARAM;
		const int controller = 102 + round;
		_ab.activate_autobind(true);
		_ctrls.knob(param).activate();
		std::atomic<bool> done { false };
		std::thread midi([this, controller, &done] {
			for (int k = 0; k < 50; ++k)
			{
				move(controller, k);
			}
			done.store(true);
		});
		int nbr_checks = 0;
		while (_ab.is_autobind_activated())
		{
			++nbr_checks;
			_ab.get_autobind_candidate_ref();
			_midi.is_autobinded(param);
			if (done.load() && nbr_checks > 1000000)
			{
				break;
			}
			std::this_thread::yield();
		}
		midi.join();
		EXPECT_FALSE(_ab.is_autobind_activated()) << round;
		EXPECT_EQ(cc(controller), bound_to(param)) << round;
		EXPECT_EQ(-1, _midi.get_autobind_param());
	}
	set_mode(PersistentMidiSettings::AutobindMode_KEEP);
}
