/*
 * Stores one MIDI call as a type, a channel and a union member, and later repeats it on a
 * receiver. The setters fill the union member that send_to reads for the same type, so both sides
 * must change together. The setters leave _time_stamp alone; it has to be set separately.
 */
#include "mppi/midi/MidiSyncEvent.h"

#include "mppi/midi/MidiReceiverInterface.h"

namespace mppi
{

void MidiSyncEvent::set_note_on(int chn, int note, float pitch, float value2, float velo, bool flag)
{
	_type = Type_NOTE_ON;
	_chn = chn;
	_arg._note_on = { note, pitch, value2, velo, flag };
}

void MidiSyncEvent::set_note_off(int chn, int note, float velo)
{
	_type = Type_NOTE_OFF;
	_chn = chn;
	// Note off and key pressure share this member; on replay the type alone tells them apart.
	_arg._note_velo = { note, velo };
}

void MidiSyncEvent::set_velo(int chn, int note, float velo)
{
	_type = Type_VELO;
	_chn = chn;
	_arg._note_velo = { note, velo };
}

void MidiSyncEvent::set_pitch_bend(int chn, float bend)
{
	_type = Type_PITCH_BEND;
	_chn = chn;
	_arg._pitch_bend = { bend };
}

void MidiSyncEvent::set_program_change(int chn, long program)
{
	_type = Type_PROG_CHANGE;
	_chn = chn;
	// Where long has 64 bits, a program outside the 32-bit range does not survive this.
	_arg._prog_change = { int32_t(program) };
}

void MidiSyncEvent::set_cc(int chn, int cc, int value)
{
	_type = Type_CC;
	_chn = chn;
	_arg._cc = { cc, value };
}

void MidiSyncEvent::set_chn_cmd(int chn, int cmd, int data1, int data2)
{
	_type = Type_CHN_CMD;
	_chn = chn;
	_arg._chn_cmd = { cmd, data1, data2 };
}

void MidiSyncEvent::set_reset()
{
	_type = Type_RESET;
	// Clears the channel of a reused event; _arg keeps the old arguments, which a reset does not
	// read.
	_chn = 0;
}

int MidiSyncEvent::send_to(MidiReceiverInterface& receiver) const
{
	switch (_type)
	{
	case Type_NOTE_ON:
		return receiver.send_midi_note_on(
			_chn, _arg._note_on._note, _arg._note_on._pitch,
			_arg._note_on._value2, _arg._note_on._velo, _arg._note_on._flag
		);
	case Type_NOTE_OFF:
		return receiver.send_midi_note_off(_chn, _arg._note_velo._note, _arg._note_velo._velo);
	case Type_VELO:
		return receiver.send_midi_velo(_chn, _arg._note_velo._note, _arg._note_velo._velo);
	case Type_PITCH_BEND:
		return receiver.send_midi_pitch_bend(_chn, _arg._pitch_bend._bend);
	case Type_PROG_CHANGE:
		return receiver.send_midi_program_change(_chn, long(_arg._prog_change._program));
	case Type_CC:
		return receiver.send_midi_cc(_chn, _arg._cc._cc, _arg._cc._value);
	case Type_CHN_CMD:
		return receiver.send_midi_chn_cmd(_chn, _arg._chn_cmd._cmd, _arg._chn_cmd._data1, _arg._chn_cmd._data2);
	case Type_RESET:
		return receiver.send_midi_reset();
	default:
		// The type numbers have gaps, so 4 and 6 also end here.
		return 2;
	}
}

}  // namespace mppi
