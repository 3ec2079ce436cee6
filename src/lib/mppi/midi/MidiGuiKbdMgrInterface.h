#pragma once

namespace mppi
{

class MidiKbdOutbox;

// The on-screen keyboard between the editor's controls and the plug-in's MIDI
// input. The _user operations come from the controls and become MIDI; the
// _auto operations report what is played, and only record it for the editor
// to show on its own thread. What the DSP part plays waits in the DSP part's
// own box, the auto source, which the keyboard drains on the editor's thread.
class MidiGuiKbdMgrInterface
{
public:
	virtual ~MidiGuiKbdMgrInterface() = default;

	void set_channel(int chn) { do_set_channel(chn); }
	void note_on_user(int note, float velo) { do_note_on_user(note, velo); }
	void note_off_user(int note) { do_note_off_user(note); }
	void all_notes_off_user() { do_all_notes_off_user(); }
	void set_pitch_bend_range_user(float range) { do_set_pitch_bend_range_user(range); }
	void set_pitch_bend_pos_user(float pos) { do_set_pitch_bend_pos_user(pos); }
	void set_mod_wheel_user(float pos) { do_set_mod_wheel_user(pos); }
	void note_on_auto(int note) { do_note_on_auto(note); }
	void note_off_auto(int note) { do_note_off_auto(note); }
	void all_notes_off_auto() { do_all_notes_off_auto(); }
	// bend in semitones; shown divided by the bend range.
	void set_pitch_bend_auto(float bend) { do_set_pitch_bend_auto(bend); }
	void set_mod_wheel_auto(float pos) { do_set_mod_wheel_auto(pos); }
	// Null: none.
	void set_auto_source(MidiKbdOutbox* outbox_ptr) { do_set_auto_source(outbox_ptr); }

protected:
	virtual void do_set_channel(int chn) = 0;
	virtual void do_note_on_user(int note, float velo) = 0;
	virtual void do_note_off_user(int note) = 0;
	virtual void do_all_notes_off_user() = 0;
	virtual void do_set_pitch_bend_range_user(float range) = 0;
	virtual void do_set_pitch_bend_pos_user(float pos) = 0;
	virtual void do_set_mod_wheel_user(float pos) = 0;
	virtual void do_note_on_auto(int note) = 0;
	virtual void do_note_off_auto(int note) = 0;
	virtual void do_all_notes_off_auto() = 0;
	virtual void do_set_pitch_bend_auto(float bend) = 0;
	virtual void do_set_mod_wheel_auto(float pos) = 0;
	virtual void do_set_auto_source(MidiKbdOutbox* outbox_ptr) = 0;
};

}  // namespace mppi
