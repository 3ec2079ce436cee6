/*
 * Turns what the user does on the editor's controls into MIDI for the receiver, and shows reported
 * notes and wheel moves on the same controls. The user path goes straight out from the _user
 * methods, with wheel positions scaled to 14 bits on the way. The display path has two steps: the
 * _auto methods put a change in a box, and show_auto_changes later empties the boxes through
 * show_box and apply into the show_ methods. Both paths share the bend range and the bend
 * position. A receiver, host or control that was not set is skipped.
 */
#include "mppi/midi/MidiGuiKeyboardMgr.h"

#include "mppi/host/HostGuiInterface.h"
#include "mppi/midi/MidiInInterface.h"
#include "mppi/midi/MidiMgr.h"
#include "mppi/midi/MidiReceiverInterface.h"
#include "pengui/ControlInterface.h"
#include "pengui/PianoKeyboard.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mppi
{

namespace
{

constexpr int MAX_14_BIT = 16383;

// NaN reads as the low end.
int to_14_bit(double val)
{
	// The negated test also catches NaN, which a plain val <= 0 would let through to the int
	// conversion, where it is undefined.
	if (!(val > 0))
	{
		return 0;
	}
	// A wheel at its top scales to 16384, one more than 14 bits hold, and is held at 16383 (both
	// halves 127).
	if (val >= MAX_14_BIT)
	{
		return MAX_14_BIT;
	}
	return int(val);
}

}  // namespace

MidiGuiKeyboardMgr::MidiGuiKeyboardMgr()
{
	// A box starts closed and drops its posts, so without this the _auto operations would record
	// nothing.
	_own_box.open(true);
}

void MidiGuiKeyboardMgr::set_controls(pengui::PianoKeyboard& piano, pengui::ControlInterface& pitch_wheel)
{
	// Only the addresses are kept, so the controls must stay alive as long as changes are shown.
	// The mod wheel pointer is left as it is.
	_piano_ptr = &piano;
	_pitch_wheel_ptr = &pitch_wheel;
}

void MidiGuiKeyboardMgr::set_controls(pengui::PianoKeyboard& piano, pengui::ControlInterface& pitch_wheel,
                                      pengui::ControlInterface& mod_wheel)
{
	set_controls(piano, pitch_wheel);
	_mod_wheel_ptr = &mod_wheel;
}

bool MidiGuiKeyboardMgr::get_bit(NoteSet const& s, int note)
{
	// Eight notes share a byte: note 60 is bit 4 of byte 7. The range test comes first because it
	// guards the array index.
	return is_note(note) && (s [std::size_t(note >> 3)] & (1u << (note & 7))) != 0;
}

void MidiGuiKeyboardMgr::set_bit(NoteSet& s, int note, bool flag)
{
	if (!is_note(note))
	{
		return;
	}
	std::uint8_t& byte = s [std::size_t(note >> 3)];
	std::uint8_t const mask = std::uint8_t(1u << (note & 7));
	byte = flag ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
}

bool MidiGuiKeyboardMgr::is_key_invalid(int note) const
{
	return get_bit(_invalid_keys, note);
}

bool MidiGuiKeyboardMgr::get_key_state(int note) const
{
	return get_bit(_key_states, note);
}

void MidiGuiKeyboardMgr::validate_key(int note)
{
	set_bit(_invalid_keys, note, false);
}

void MidiGuiKeyboardMgr::add_note(int note)
{
	// The key is marked invalid even if it was already on; the mark stays until validate_key
	// clears it.
	set_bit(_key_states, note, true);
	set_bit(_invalid_keys, note, true);
}

void MidiGuiKeyboardMgr::remove_note(int note)
{
	set_bit(_key_states, note, false);
	set_bit(_invalid_keys, note, true);
}

// User side: MIDI for the receiver, on the editor's thread.

void MidiGuiKeyboardMgr::do_set_channel(int chn)
{
	_channel = chn;
}

void MidiGuiKeyboardMgr::do_note_on_user(int note, float velo)
{
	// The key state is not touched here: it changes when the note is reported back, or through
	// add_note and remove_note.
	if (_receiver_ptr != nullptr)
	{
		_receiver_ptr->send_midi_note_on(_channel, note, float(note), 0.0f, velo, true);
	}
}

void MidiGuiKeyboardMgr::do_note_off_user(int note)
{
	if (_receiver_ptr != nullptr)
	{
		_receiver_ptr->send_midi_note_off(_channel, note, 1.0f);
	}
}

void MidiGuiKeyboardMgr::do_all_notes_off_user()
{
	if (_receiver_ptr != nullptr)
	{
		_receiver_ptr->send_midi_cc(_channel, CTRL_ALL_NOTES_OFF, 0);
	}
}

// The input device bends received MIDI by the same range as the wheel.
void MidiGuiKeyboardMgr::do_set_pitch_bend_range_user(float range)
{
	// Kept even when no input device is reachable, since both the bends sent from the wheel and
	// the scaling in show_pitch_bend use it.
	_bend_range = range;
	MidiMgr* const midi_ptr = (_host_ptr != nullptr) ? _host_ptr->use_midi_interface() : nullptr;
	MidiInInterface* const in_ptr = (midi_ptr != nullptr) ? midi_ptr->get_input_device() : nullptr;
	if (in_ptr != nullptr)
	{
		in_ptr->set_pitch_bend_range(range);
	}
}

// The raw 14-bit command first, for whoever reads MIDI bytes; then the bend
// in semitones that the engine plays.
void MidiGuiKeyboardMgr::do_set_pitch_bend_pos_user(float pos)
{
	_bend_pos = (std::fabs(pos) <= BEND_DEAD_ZONE) ? 0.0f : pos;
	if (_receiver_ptr == nullptr)
	{
		return;
	}
	// Maps -1..1 around the centre 8192. Position 0.5 gives 12288, sent as low half 0 and high
	// half 96; with a range of 2 the bend sent next is 1 semitone. Positions within the dead zone
	// give exactly 8192.
	int const x = to_14_bit(std::trunc((1.0 + double(_bend_pos)) * 8192));
	_receiver_ptr->send_midi_chn_cmd(_channel, CHN_CMD_PITCH_BEND, x & 127, (x >> 7) & 127);
	_receiver_ptr->send_midi_pitch_bend(_channel, _bend_pos * _bend_range);
}

void MidiGuiKeyboardMgr::do_set_mod_wheel_user(float pos)
{
	if (_receiver_ptr == nullptr)
	{
		return;
	}
	// Position 0.3 gives 4915, sent as 38 on the coarse controller and then 51 on the fine one (38
	// * 128 + 51).
	int const x = to_14_bit(std::trunc(double(pos) * 16384));
	_receiver_ptr->send_midi_cc(_channel, CTRL_MOD_WHEEL_MSB, x >> 7);
	_receiver_ptr->send_midi_cc(_channel, CTRL_MOD_WHEEL_LSB, x & 127);
}

// Display side, posting thread.

void MidiGuiKeyboardMgr::do_note_on_auto(int note)
{
	_own_box.note_on(note);
}

void MidiGuiKeyboardMgr::do_note_off_auto(int note)
{
	_own_box.note_off(note);
}

void MidiGuiKeyboardMgr::do_all_notes_off_auto()
{
	_own_box.all_notes_off();
}

void MidiGuiKeyboardMgr::do_set_pitch_bend_auto(float bend)
{
	_own_box.set_pitch_bend(bend);
}

void MidiGuiKeyboardMgr::do_set_mod_wheel_auto(float pos)
{
	_own_box.set_mod_wheel(pos);
}

long MidiGuiKeyboardMgr::show_auto_changes()
{
	long nbr = show_box(_own_box);
	if (_source_ptr != nullptr)
	{
		nbr += show_box(*_source_ptr);
	}
	return nbr;
}

// Every change is idempotent, so a change shown through the latest values
// and then again from the ring leaves the same picture.
long MidiGuiKeyboardMgr::show_box(MidiKbdOutbox& box)
{
	// Taken before the ring is drained, so an overflow raised during the drain stays set for the
	// next call.
	bool const overflow_flag = box.take_overflow();
	long nbr = 0;
	AutoMsg msg;
	while (box.pop(msg))
	{
		apply(msg);
		++nbr;
	}
	// Must follow the drain, or older ring entries would overwrite the latest values. If the ring
	// still holds a note-on whose note-off was dropped, the loop lights the key and this puts it
	// out.
	if (overflow_flag)
	{
		show_latest(box);
	}
	return nbr;
}

void MidiGuiKeyboardMgr::apply(AutoMsg const& msg)
{
	switch (msg._change)
	{
	case Change::NOTE_ON:
		show_note(msg._note, true);
		break;
	case Change::NOTE_OFF:
		show_note(msg._note, false);
		break;
	case Change::ALL_NOTES_OFF:
		show_all_notes_off();
		break;
	case Change::PITCH_BEND:
		show_pitch_bend(msg._val);
		break;
	case Change::MOD_WHEEL:
		show_mod_wheel(msg._val);
		break;
	}
}

void MidiGuiKeyboardMgr::show_latest(MidiKbdOutbox const& box)
{
	for (int note = 0; note < NBR_NOTES; ++note)
	{
		bool const on_flag = box.get_latest_key(note);
		// Keys already shown correctly are left alone, so they are neither marked invalid nor sent
		// to the piano again.
		if (on_flag != get_key_state(note))
		{
			show_note(note, on_flag);
		}
	}
	float val = 0;
	// A wheel that never had a value reported stays where it is instead of jumping to the box's
	// initial 0.
	if (box.get_latest_bend(val))
	{
		show_pitch_bend(val);
	}
	if (box.get_latest_mod(val))
	{
		show_mod_wheel(val);
	}
}

// Keys lit here send events marked as not caused by the user, which the key
// listener ignores: a shown note is never played again.
void MidiGuiKeyboardMgr::show_note(int note, bool on_flag)
{
	if (on_flag)
	{
		add_note(note);
	}
	else
	{
		remove_note(note);
	}
	if (_piano_ptr != nullptr)
	{
		_piano_ptr->set_note_on_off_code(note, on_flag);
	}
}

void MidiGuiKeyboardMgr::show_all_notes_off()
{
	_key_states.fill(0);
	// All bits set: every key is marked invalid, including those that were already off.
	_invalid_keys.fill(0xFF);
	if (_piano_ptr != nullptr)
	{
		_piano_ptr->set_all_notes_off();
	}
}

void MidiGuiKeyboardMgr::show_pitch_bend(float bend)
{
	// With a range of 2, a bend of 1 semitone gives 0.5 and puts the wheel at 0.75; a bend of 3 is
	// held at 1. A range of 0 shows the centre.
	float x = (_bend_range > 0) ? bend / _bend_range : 0.0f;
	// NaN is tested apart because clamp would pass it on.
	x = std::isnan(x) ? 0.0f : std::clamp(x, -1.0f, 1.0f);
	_bend_pos = x;
	if (_pitch_wheel_ptr != nullptr)
	{
		_pitch_wheel_ptr->set_val_auto((1.0 + double(x)) * 0.5, 0);
	}
}

void MidiGuiKeyboardMgr::show_mod_wheel(float pos)
{
	if (_mod_wheel_ptr != nullptr && !std::isnan(pos))
	{
		_mod_wheel_ptr->set_val_auto(double(pos), 0);
	}
}

}  // namespace mppi
