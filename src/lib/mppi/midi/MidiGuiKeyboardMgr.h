#pragma once

#include "mppi/midi/MidiGuiKbdMgrInterface.h"
#include "mppi/midi/MidiKbdOutbox.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace pengui
{
class ControlInterface;
class PianoKeyboard;
}

namespace mppi
{

class HostGuiInterface;
class MidiReceiverInterface;

// Between the editor's on-screen keyboard, wheels and bend-range switch and
// the plug-in's MIDI input. What the user plays goes as MIDI on the manager's
// channel to the receiver given at binding. What the DSP part receives comes
// back through the _auto operations and is shown on the controls.
//
// What the DSP part plays waits in its own outbox (the auto source), which
// the editor's fast timer drains through show_auto_changes on the editor's
// thread. The _auto operations post into a box of the manager's own, drained
// the same way; one thread at a time may call them. Everything else belongs
// to the editor's thread.
class MidiGuiKeyboardMgr : public MidiGuiKbdMgrInterface
{
public:
	static constexpr int NBR_NOTES = MidiKbdOutbox::NBR_NOTES;
	static constexpr long RING_SIZE = MidiKbdOutbox::RING_SIZE;
	static constexpr float DEFAULT_BEND_RANGE = 2.0f;
	// Pitch-wheel positions this close to the centre send no bend.
	static constexpr float BEND_DEAD_ZONE = 0.02f;
	static constexpr int CTRL_MOD_WHEEL_MSB = 1;
	static constexpr int CTRL_MOD_WHEEL_LSB = 33;
	static constexpr int CTRL_ALL_NOTES_OFF = 123;
	static constexpr int CHN_CMD_PITCH_BEND = 14;

	MidiGuiKeyboardMgr();
	~MidiGuiKeyboardMgr() override = default;
	MidiGuiKeyboardMgr(MidiGuiKeyboardMgr const&) = delete;
	MidiGuiKeyboardMgr& operator=(MidiGuiKeyboardMgr const&) = delete;

	void set_midi_receiver_interface(MidiReceiverInterface& receiver) { _receiver_ptr = &receiver; }
	void set_host(HostGuiInterface& host) { _host_ptr = &host; }
	void set_controls(pengui::PianoKeyboard& piano, pengui::ControlInterface& pitch_wheel);
	void set_controls(pengui::PianoKeyboard& piano, pengui::ControlInterface& pitch_wheel,
	                  pengui::ControlInterface& mod_wheel);

	// Notes outside 0..127 read as false and change nothing.
	bool is_key_invalid(int note) const;
	bool get_key_state(int note) const;
	void validate_key(int note);
	void add_note(int note);
	void remove_note(int note);

	// Editor thread, each fast tick: shows what was reported since the last
	// call. Returns the number of changes taken from the rings.
	long show_auto_changes();

	int get_channel() const { return _channel; }
	float get_bend_range() const { return _bend_range; }
	float get_bend_pos() const { return _bend_pos; }

protected:
	void do_set_channel(int chn) override;
	void do_note_on_user(int note, float velo) override;
	void do_note_off_user(int note) override;
	void do_all_notes_off_user() override;
	void do_set_pitch_bend_range_user(float range) override;
	void do_set_pitch_bend_pos_user(float pos) override;
	void do_set_mod_wheel_user(float pos) override;
	void do_note_on_auto(int note) override;
	void do_note_off_auto(int note) override;
	void do_all_notes_off_auto() override;
	void do_set_pitch_bend_auto(float bend) override;
	void do_set_mod_wheel_auto(float pos) override;
	// The DSP part's box, which outlives this manager's use of it.
	void do_set_auto_source(MidiKbdOutbox* outbox_ptr) override { _source_ptr = outbox_ptr; }

private:
	typedef std::array<std::uint8_t, NBR_NOTES / 8> NoteSet;
	typedef MidiKbdOutbox::Change Change;
	typedef MidiKbdOutbox::Msg AutoMsg;

	static bool is_note(int note) { return note >= 0 && note < NBR_NOTES; }
	static bool get_bit(NoteSet const& s, int note);
	static void set_bit(NoteSet& s, int note, bool flag);

	long show_box(MidiKbdOutbox& box);
	void apply(AutoMsg const& msg);
	void show_latest(MidiKbdOutbox const& box);
	void show_note(int note, bool on_flag);
	void show_all_notes_off();
	void show_pitch_bend(float bend);
	void show_mod_wheel(float pos);

	NoteSet _invalid_keys {};
	NoteSet _key_states {};
	int _channel = 0;
	pengui::PianoKeyboard* _piano_ptr = nullptr;
	HostGuiInterface* _host_ptr = nullptr;
	MidiReceiverInterface* _receiver_ptr = nullptr;
	float _bend_range = DEFAULT_BEND_RANGE;
	float _bend_pos = 0;
	pengui::ControlInterface* _pitch_wheel_ptr = nullptr;
	pengui::ControlInterface* _mod_wheel_ptr = nullptr;

	MidiKbdOutbox _own_box;
	MidiKbdOutbox* _source_ptr = nullptr;
};

}  // namespace mppi
