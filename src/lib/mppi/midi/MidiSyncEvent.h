#pragma once

#include <cstdint>

namespace mppi
{

class MidiReceiverInterface;

// One MIDI call with its arguments, as the call had them, kept to be replayed
// later; a program change keeps its program as 32 bits. Plain data: copied
// through lock-free rings as it is.
class MidiSyncEvent
{
public:
	enum Type : int32_t
	{
		Type_NOTE_ON = 0,
		Type_NOTE_OFF = 1,
		Type_VELO = 2,
		Type_PITCH_BEND = 3,
		Type_PROG_CHANGE = 5,
		Type_CC = 7,
		Type_CHN_CMD = 8,
		Type_RESET = 9
	};

	struct NoteOn
	{
		int _note;
		float _pitch;
		float _value2;
		float _velo;
		bool _flag;
	};
	// Note off and key pressure.
	struct NoteVelo
	{
		int _note;
		float _velo;
	};
	struct PitchBend
	{
		float _bend;
	};
	struct ProgChange
	{
		int32_t _program;
	};
	struct Cc
	{
		int _cc;
		int _value;
	};
	struct ChnCmd
	{
		int _cmd;
		int _data1;
		int _data2;
	};

	// Each stores the type, the channel and the arguments of one call.
	void set_note_on(int chn, int note, float pitch, float value2, float velo, bool flag);
	void set_note_off(int chn, int note, float velo);
	void set_velo(int chn, int note, float velo);
	void set_pitch_bend(int chn, float bend);
	void set_program_change(int chn, long program);
	void set_cc(int chn, int cc, int value);
	void set_chn_cmd(int chn, int cmd, int data1, int data2);
	void set_reset();

	// Makes the stored call on receiver and gives its answer. A type outside
	// the list reaches nobody and answers 2, so a delivery loop stops there.
	int send_to(MidiReceiverInterface& receiver) const;

	int32_t _type = Type_RESET;
	int64_t _time_stamp = 0;
	// Not used by reset.
	int32_t _chn = 0;
	union
	{
		NoteOn _note_on;
		NoteVelo _note_velo;
		PitchBend _pitch_bend;
		ProgChange _prog_change;
		Cc _cc;
		ChnCmd _chn_cmd;
	} _arg {};
};

}  // namespace mppi
