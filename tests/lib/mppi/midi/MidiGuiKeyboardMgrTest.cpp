/*
 * Tests the link between an on-screen keyboard with its wheels and MIDI, in both directions. A
 * user's action on a control goes through its listener to the manager, which sends MIDI to the
 * receiver; here the receiver is a log of text lines. Received notes, bends and modulation take
 * the other way: they wait in the manager or in a source box until show_auto_changes() applies
 * them to the controls, and they send nothing. This split lets another thread report while the
 * thread of the controls calls show_auto_changes().
 */
#include "lib/mppi/support/HostGuiStub.h"

#include "mppi/midi/ListenerKeyboard.h"
#include "mppi/midi/ListenerModWheel.h"
#include "mppi/midi/ListenerPitchBendRange.h"
#include "mppi/midi/ListenerPitchWheel.h"
#include "mppi/midi/MidiGuiKeyboardMgr.h"
#include "mppi/midi/MidiKbdOutbox.h"
#include "mppi/midi/MidiInInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/midi/MidiReceiverInterface.h"
#include "pengui/Fader.h"
#include "pengui/PianoKeyboard.h"
#include "pengui/Switch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace
{

using mppi::MidiGuiKeyboardMgr;

// Every call, as text: "on 3 60 60 0 0.5 1", "off 3 60 1", "cc 0 1 127",
// "cmd 0 14 0 64", "bend 0 2".
class MidiLog : public mppi::MidiReceiverInterface
{
public:
	std::vector<std::string> _log;

private:
	static std::string f(float v)
	{
		// "%g" drops trailing zeros, so 60.0f is logged as "60" and 0.75f as "0.75", which keeps
		// the expected lines short.
		char buf [32];
		std::snprintf(buf, sizeof(buf), "%g", double(v));
		return buf;
	}
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override
	{
		_log.push_back("on " + std::to_string(chn) + " " + std::to_string(note) + " " + f(pitch) + " "
		               + f(value2) + " " + f(velo) + " " + std::to_string(int(flag)));
		return 0;
	}
	int do_send_midi_note_off(int chn, int note, float velo) override
	{
		_log.push_back("off " + std::to_string(chn) + " " + std::to_string(note) + " " + f(velo));
		return 0;
	}
	int do_send_midi_cc(int chn, int cc, int value) override
	{
		_log.push_back("cc " + std::to_string(chn) + " " + std::to_string(cc) + " " + std::to_string(value));
		return 0;
	}
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override
	{
		_log.push_back("cmd " + std::to_string(chn) + " " + std::to_string(cmd) + " " + std::to_string(data1)
		               + " " + std::to_string(data2));
		return 0;
	}
	int do_send_midi_pitch_bend(int chn, float bend) override
	{
		_log.push_back("bend " + std::to_string(chn) + " " + f(bend));
		return 0;
	}
};

// A host whose MIDI manager is the one given.
class MidiHost : public plx_test::HostGuiStub
{
public:
	// Null until a test sets it, which makes the host one without a MIDI manager.
	mppi::MidiMgr* _midi_ptr = nullptr;

	mppi::MidiMgr* use_midi_interface() override { return _midi_ptr; }
};

// Keeps the bend range it is given.
class MidiInFake : public mppi::MidiInInterface
{
public:
	float _range = 0;

	int connect() override { return 0; }
	int disconnect() override { return 0; }
	void process_pre() override {}
	void process_post() override {}
	int read_from_memory(const unsigned char*, long) override { return 0; }
	int write_to_memory(unsigned char*) const override { return 0; }
	long get_object_size() const override { return 0; }

private:
	void do_reset_time_stamp(long) override {}
	void do_set_pitch_bend_range(float semitones) override { _range = semitones; }
	double do_get_pitch_bend_range(int) const override { return _range; }
};

// The manager bound as the keyboard panel binds it: a piano of notes 0..127
// (key k plays note k), the two wheels and the range switch with their
// listeners.
struct KbdRig
{
	MidiLog midi;
	// Declared before the three listeners that are built from a reference to it. The rig also
	// hands out addresses of its own members, so tests build it in place and pass it on by
	// reference.
	MidiGuiKeyboardMgr mgr;
	pengui::PianoKeyboard piano;
	pengui::Fader pitch_wheel;
	pengui::Fader mod_wheel;
	pengui::Switch range_switch;
	mppi::ListenerKeyboard piano_listener;
	mppi::ListenerPitchWheel pitch_listener { mgr };
	mppi::ListenerModWheel mod_listener { mgr };
	mppi::ListenerPitchBendRange range_listener { mgr };

	KbdRig()
	{
		piano.set_nbr_keys(MidiGuiKeyboardMgr::NBR_NOTES);
		for (int k = 0; k < MidiGuiKeyboardMgr::NBR_NOTES; ++k)
		{
			// Key index and note are the same number, which is what lets pressed() look up a key
			// by its note.
			piano.set_key_info(k, 0, -1, k, k * 4, 0);
		}
		mgr.set_midi_receiver_interface(midi);
		// The manager gets the controls to show received changes on them; the listeners set below
		// serve the opposite direction, from the controls to the manager.
		mgr.set_controls(piano, pitch_wheel, mod_wheel);
		piano_listener.set_gui_kbd_mgr(mgr);
		piano.set_listener(&piano_listener);
		pitch_wheel.set_listener(&pitch_listener);
		mod_wheel.set_listener(&mod_listener);
		range_switch.set_listener(&range_listener);
	}
	bool pressed(int note) const { return piano.get_key_info(note)->pressed_flag; }
};

TEST(MidiGuiKeyboardMgrUser, pitch_wheel_positions_send_raw_bytes_and_semitones)
{
	// Command 14 is pitch bend, with the low 7 bits sent first. Position 0.75 gives 12288 = 96 *
	// 128 + 0, so the bytes are 0 and 96; the top is held at 16383, which is 127 and 127. The
	// semitones use the initial range of 2: 0.75 is half way up, hence 1.
	struct Case { double ctrl; char const* cmd; char const* bend; };
	Case const case_arr [] =
	{
		{ 0.5,   "cmd 0 14 0 64",    "bend 0 0" },
		{ 0.505, "cmd 0 14 0 64",    "bend 0 0" },   // inside the dead zone
		{ 1.0,   "cmd 0 14 127 127", "bend 0 2" },
		{ 0.0,   "cmd 0 14 0 0",     "bend 0 -2" },
		{ 0.75,  "cmd 0 14 0 96",    "bend 0 1" },
	};
	for (Case const& c : case_arr)
	{
		// A new rig for each case, so the log holds the two lines of this position and the wheel
		// starts from the same state.
		KbdRig rig;
		rig.pitch_wheel.set_val_user(c.ctrl, 200);
		ASSERT_EQ(2u, rig.midi._log.size()) << c.ctrl;
		EXPECT_EQ(c.cmd, rig.midi._log [0]) << c.ctrl;
		EXPECT_EQ(c.bend, rig.midi._log [1]) << c.ctrl;
	}
}

TEST(MidiGuiKeyboardMgrUser, mod_wheel_sends_the_14_bit_value_as_two_controllers)
{
	// The value is split into 7 bits each: 0.5 gives 8192 = 64 * 128 + 0, and 0.25 + 1 / 16384
	// gives 4097 = 32 * 128 + 1. That last case proves that the low part is not lost.
	struct Case { double ctrl; int msb; int lsb; };
	Case const case_arr [] =
	{
		{ 1.0, 127, 127 },
		{ 0.5, 64, 0 },
		{ 0.0, 0, 0 },
		{ 0.25 + 1.0 / 16384, 32, 1 },
	};
	for (Case const& c : case_arr)
	{
		KbdRig rig;
		rig.mod_wheel.set_val_user(c.ctrl, 200);
		ASSERT_EQ(2u, rig.midi._log.size()) << c.ctrl;
		// Controller 1 carries the high part and controller 33, which is 1 + 32, the low part. The
		// high part goes first.
		EXPECT_EQ("cc 0 1 " + std::to_string(c.msb), rig.midi._log [0]) << c.ctrl;
		EXPECT_EQ("cc 0 33 " + std::to_string(c.lsb), rig.midi._log [1]) << c.ctrl;
	}
	KbdRig rig;
	// A position that is not a number is sent as 0, so no undefined conversion reaches the data
	// bytes.
	rig.mgr.set_mod_wheel_user(std::numeric_limits<float>::quiet_NaN());
	EXPECT_EQ((std::vector<std::string> { "cc 0 1 0", "cc 0 33 0" }), rig.midi._log);
}

TEST(MidiGuiKeyboardMgrUser, range_switch_picks_2_12_or_24_and_tells_the_midi_input)
{
	struct Case { double ctrl; float range; };
	// The three ranges sit at 0, 0.5 and 1, and the nearest one wins: 0.2 is closer to 0 and gives
	// 2, 0.3 is closer to 0.5 and gives 12. Positions outside 0 to 1 end at the nearer side, so
	// 7.0 gives 24 and -1.0 gives 2.
	Case const case_arr [] = { { 0.0, 2 }, { 0.5, 12 }, { 1.0, 24 }, { 0.2, 2 }, { 0.3, 12 }, { 7.0, 24 }, { -1.0, 2 } };
	for (Case const& c : case_arr)
	{
		KbdRig rig;
		mppi::MidiMgr midi_mgr;
		MidiInFake midi_in;
		midi_mgr.set_input_device(&midi_in);
		MidiHost host;
		host._midi_ptr = &midi_mgr;
		// The path to the MIDI input runs from the host to its MIDI manager and on to the input
		// device, so all three must be set before the switch moves.
		rig.mgr.set_host(host);
		rig.range_listener.change_num_val_user(c.ctrl, 200);
		EXPECT_EQ(c.range, rig.mgr.get_bend_range()) << c.ctrl;
		EXPECT_EQ(double(c.range), midi_in.get_pitch_bend_range(0)) << c.ctrl;
		// The range is a setting of the input side; changing it sends no MIDI.
		EXPECT_TRUE(rig.midi._log.empty());
	}
	// Without host, MIDI manager or device only the range changes.
	KbdRig rig;
	MidiHost host;
	rig.mgr.set_host(host);
	rig.mgr.set_pitch_bend_range_user(12);
	EXPECT_EQ(12.0f, rig.mgr.get_bend_range());
}

TEST(MidiGuiKeyboardMgrUser, a_click_plays_on_the_managers_channel_and_a_shown_key_plays_nothing)
{
	KbdRig rig;
	rig.mgr.set_channel(3);
	// The last argument tells a user's click from a key that is just shown. Note 65 is pressed
	// with false and leaves no line in the log.
	rig.piano.set_note_on(64, 0.75f, true);
	rig.piano.set_note_off(64, true);
	rig.piano.set_note_on(65, 1.0f, false);
	rig.mgr.all_notes_off_user();
	// Controller 123 is the MIDI message for all notes off. It goes out on channel 3 like the
	// notes.
	EXPECT_EQ((std::vector<std::string> { "on 3 64 64 0 0.75 1", "off 3 64 1", "cc 3 123 0" }), rig.midi._log);

	// Nothing is sent without a receiver.
	MidiGuiKeyboardMgr lone;
	lone.note_on_user(60, 1);
	lone.set_pitch_bend_pos_user(1);
	lone.set_mod_wheel_user(1);
	// The manager has neither receiver nor controls here, yet it still keeps the new wheel
	// position.
	EXPECT_EQ(1.0f, lone.get_bend_pos());
}

TEST(MidiGuiKeyboardMgrAuto, a_received_note_lights_its_key_at_the_next_tick_and_sends_nothing)
{
	KbdRig rig;
	rig.mgr.note_on_auto(60);
	// Notes end at 127, so 200 is dropped; the count of 1 below belongs to note 60 alone.
	rig.mgr.note_on_auto(200);
	// Until the tick, both the piano and the manager's own key state keep the old picture.
	EXPECT_FALSE(rig.pressed(60));
	EXPECT_FALSE(rig.mgr.get_key_state(60));
	EXPECT_EQ(1, rig.mgr.show_auto_changes());
	EXPECT_TRUE(rig.pressed(60));
	EXPECT_TRUE(rig.mgr.get_key_state(60));
	// Showing a change also marks the key as invalid, and the mark stays until validate_key()
	// takes it away.
	EXPECT_TRUE(rig.mgr.is_key_invalid(60));
	rig.mgr.note_off_auto(60);
	rig.mgr.show_auto_changes();
	EXPECT_FALSE(rig.pressed(60));
	EXPECT_FALSE(rig.mgr.get_key_state(60));
	EXPECT_TRUE(rig.midi._log.empty());
}

// What the DSP part plays waits in its own box: shown from it while it is the
// source, taken only while the box is open.
TEST(MidiGuiKeyboardMgrAuto, a_source_box_lights_the_keys_while_it_is_open_and_given)
{
	KbdRig rig;
	mppi::MidiKbdOutbox box;
	rig.mgr.set_auto_source(&box);
	box.note_on(61);
	// The box was still closed, so the note was not stored. It is therefore played again after
	// open().
	EXPECT_EQ(0, rig.mgr.show_auto_changes());
	EXPECT_FALSE(rig.pressed(61));
	box.open(true);
	box.note_on(61);
	box.set_pitch_bend(1.0f);
	rig.mgr.note_on_auto(64);
	// Note 61 and the bend come from the box, note 64 from the manager's own queue: one tick takes
	// both sources and counts the three changes together.
	EXPECT_EQ(3, rig.mgr.show_auto_changes());
	EXPECT_TRUE(rig.pressed(61));
	EXPECT_TRUE(rig.pressed(64));
	// One semitone in the initial range of 2 is half of the way up.
	EXPECT_EQ(0.5f, rig.mgr.get_bend_pos());
	rig.mgr.set_auto_source(nullptr);
	// With the source taken away the box still stores the release, but nothing reads it, so the
	// key stays lit.
	box.note_off(61);
	EXPECT_EQ(0, rig.mgr.show_auto_changes());
	EXPECT_TRUE(rig.pressed(61));
	// Given again, the box shows what waited.
	rig.mgr.set_auto_source(&box);
	EXPECT_EQ(1, rig.mgr.show_auto_changes());
	EXPECT_FALSE(rig.pressed(61));
	EXPECT_TRUE(rig.midi._log.empty());
}

// A full ring shows the latest states whole.
TEST(MidiGuiKeyboardMgrAuto, a_source_box_that_overflowed_shows_the_latest_keys_and_wheels)
{
	KbdRig rig;
	mppi::MidiKbdOutbox box;
	box.open(true);
	rig.mgr.set_auto_source(&box);
	// The loop runs once more than RING_SIZE, so the ring overflows while notes 0 and 1 alternate.
	// The calls after it change the state once more, and the picture must show that later state: 0
	// released, 1 and 90 held.
	for (long n = 0; n <= mppi::MidiKbdOutbox::RING_SIZE; ++n)
	{
		box.note_on(int(n % 2));
	}
	box.note_off(0);
	box.note_on(90);
	box.set_mod_wheel(0.25f);
	rig.mgr.show_auto_changes();
	EXPECT_FALSE(rig.pressed(0));
	EXPECT_TRUE(rig.pressed(1));
	EXPECT_TRUE(rig.pressed(90));
	// The tick has already taken the overflow mark, so asking again answers false.
	EXPECT_FALSE(box.take_overflow());
}

TEST(MidiGuiKeyboardMgrAuto, all_notes_off_releases_every_key_and_marks_all)
{
	KbdRig rig;
	for (int note : { 0, 60, 127 })
	{
		rig.mgr.note_on_auto(note);
	}
	rig.mgr.show_auto_changes();
	// Takes the mark off key 60 so that the check below proves that releasing all notes sets it
	// again.
	rig.mgr.validate_key(60);
	rig.mgr.all_notes_off_auto();
	rig.mgr.show_auto_changes();
	for (int note = 0; note < MidiGuiKeyboardMgr::NBR_NOTES; ++note)
	{
		EXPECT_FALSE(rig.pressed(note)) << note;
		EXPECT_FALSE(rig.mgr.get_key_state(note)) << note;
		EXPECT_TRUE(rig.mgr.is_key_invalid(note)) << note;
	}
	// One key is validated, and its neighbours on both sides must keep their marks.
	rig.mgr.validate_key(61);
	EXPECT_FALSE(rig.mgr.is_key_invalid(61));
	EXPECT_TRUE(rig.mgr.is_key_invalid(60));
	EXPECT_TRUE(rig.mgr.is_key_invalid(62));
}

TEST(MidiGuiKeyboardMgrAuto, add_note_marks_only_its_own_key)
{
	MidiGuiKeyboardMgr mgr;
	// add_note() and remove_note() act at once, with no tick and no controls needed.
	mgr.add_note(12);
	mgr.add_note(10);
	mgr.validate_key(12);
	for (int note = 8; note < 16; ++note)
	{
		EXPECT_EQ(note == 10, mgr.is_key_invalid(note)) << note;
		EXPECT_EQ(note == 10 || note == 12, mgr.get_key_state(note)) << note;
	}
	mgr.remove_note(12);
	EXPECT_FALSE(mgr.get_key_state(12));
	EXPECT_TRUE(mgr.is_key_invalid(12));
	// Asking for a note outside 0 to 127 answers false for both flags.
	EXPECT_FALSE(mgr.is_key_invalid(-1));
	EXPECT_FALSE(mgr.get_key_state(128));
}

TEST(MidiGuiKeyboardMgrAuto, wheels_follow_received_bend_and_modulation)
{
	// The wheel shows (1 + bend / range) / 2. With 12 semitones a bend of 6 gives 0.75, with 24 a
	// bend of -6 gives 0.375. A bend beyond the range stops at the end of the wheel, and one that
	// is not a number shows the centre.
	struct Case { float range_ctrl; float bend; double shown; };
	Case const case_arr [] =
	{
		{ 0.5f, 6, 0.75 },     // 12 semitones
		{ 0.5f, 30, 1.0 },
		{ 0.5f, -12, 0.0 },
		{ 0.0f, 1, 0.75 },     // 2 semitones
		{ 1.0f, -6, 0.375 },   // 24 semitones
		{ 0.0f, std::numeric_limits<float>::quiet_NaN(), 0.5 },
	};
	for (Case const& c : case_arr)
	{
		KbdRig rig;
		// The range must be set before the tick, since the same bend gives another position in
		// another range: 1 semitone of 2 already reaches 0.75.
		rig.range_listener.change_num_val_user(c.range_ctrl, 200);
		rig.mgr.set_pitch_bend_auto(c.bend);
		rig.mgr.set_mod_wheel_auto(0.25f);
		EXPECT_EQ(0.0, rig.pitch_wheel.get_val());
		rig.mgr.show_auto_changes();
		EXPECT_DOUBLE_EQ(c.shown, rig.pitch_wheel.get_val()) << c.bend;
		// The manager keeps the position from -1 to 1, the wheel from 0 to 1, so 0.75 on the wheel
		// is 0.5 here.
		EXPECT_DOUBLE_EQ(c.shown * 2 - 1, rig.mgr.get_bend_pos()) << c.bend;
		EXPECT_DOUBLE_EQ(0.25, rig.mod_wheel.get_val());
		EXPECT_TRUE(rig.midi._log.empty());
	}
}

// More changes than the ring holds between two ticks: the keys and wheels
// still end as the last change left them.
TEST(MidiGuiKeyboardMgrAuto, a_full_ring_shows_the_latest_state)
{
	KbdRig rig;
	// Key 5 is lit before the ring overflows. The loop ends with it released, as 5 is no multiple
	// of 3, so the tick must also put out keys that were shown earlier.
	rig.mgr.note_on_auto(5);
	rig.mgr.show_auto_changes();
	for (long n = 0; n < MidiGuiKeyboardMgr::RING_SIZE * 3; ++n)
	{
		int const note = int(n % 128);
		rig.mgr.note_on_auto(note);
		// Multiples of 3 stay on and the other notes are released at once, which gives the pattern
		// checked below.
		if (note % 3 != 0)
		{
			rig.mgr.note_off_auto(note);
		}
		rig.mgr.set_pitch_bend_auto(float(n % 5) - 2);
	}
	rig.mgr.set_mod_wheel_auto(0.5f);
	rig.mgr.show_auto_changes();
	for (int note = 0; note < MidiGuiKeyboardMgr::NBR_NOTES; ++note)
	{
		EXPECT_EQ(note % 3 == 0, rig.pressed(note)) << note;
		EXPECT_EQ(note % 3 == 0, rig.mgr.get_key_state(note)) << note;
	}
	// The last round has n = 3 * RING_SIZE - 1. Its bend is (n % 5) - 2 semitones, divided by the
	// initial range of 2 and then moved to the wheel's 0 to 1; a bend of 1 would give 0.75.
	EXPECT_DOUBLE_EQ((1 + (float((3 * MidiGuiKeyboardMgr::RING_SIZE - 1) % 5) - 2) / 2) / 2,
	                 rig.pitch_wheel.get_val());
	EXPECT_DOUBLE_EQ(0.5, rig.mod_wheel.get_val());
}

// The audio thread reports while the editor's timer shows: no race, and the
// picture ends as the last report left it.
TEST(MidiGuiKeyboardMgrThreads, reports_from_another_thread_reach_the_controls)
{
	KbdRig rig;
	std::atomic<bool> done_flag { false };
	std::thread audio([&rig, &done_flag] () {
		for (int n = 0; n < 20000; ++n)
		{
			int const note = n % 128;
			rig.mgr.note_on_auto(note);
			// The last 200 rounds leave their notes on. That is more than 128, so each note is
			// among them and all keys must end lit.
			if (n < 19800)
			{
				rig.mgr.note_off_auto(note);
			}
			rig.mgr.set_mod_wheel_auto(float(n % 128) / 128);
			rig.mgr.set_pitch_bend_auto(float(n % 3) - 1);
		}
		// The loop ends with n % 128 = 31, a wheel at 31 / 128. This other value marks the very
		// last report, and the flag is set after it.
		rig.mgr.set_mod_wheel_auto(0.5f);
		done_flag.store(true);
	});
	while (!done_flag.load())
	{
		rig.mgr.show_auto_changes();
	}
	audio.join();
	// The loop may see the flag after its last tick but before some reports are shown, so one more
	// tick after the join takes what is left.
	rig.mgr.show_auto_changes();
	int nbr_on = 0;
	for (int note = 0; note < MidiGuiKeyboardMgr::NBR_NOTES; ++note)
	{
		nbr_on += rig.pressed(note) ? 1 : 0;
		EXPECT_EQ(rig.pressed(note), rig.mgr.get_key_state(note));
	}
	EXPECT_EQ(128, nbr_on);
	EXPECT_DOUBLE_EQ(0.5, rig.mod_wheel.get_val());
}

}  // namespace
