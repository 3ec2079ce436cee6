#pragma once

#include <cstdint>

namespace mppi
{

// One queued MIDI call with its arguments, as the call had them; a program
// change keeps its program as 32 bits.
struct MidiSyncEvent
{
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
