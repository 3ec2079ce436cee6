#pragma once

#include "mppi/midi/Keyboard.h"
#include "mppi/midi/MidiModFilterKeys.h"
#include "mppi/midi/MidiModFilterTrigBase.h"

namespace mppi
{

// Note triggers for the voices' envelopes and LFOs: the velocity at a
// trigger, -1.0 when the last key is released, 0 otherwise. touch() after
// each sub-block brings the value back to 0, so a trigger lasts one sub-block.
// Modes: 0 every note triggers; 1 only a note played with no key held;
// 2 as 0, and a release that brings the sounding note back to a held one
// triggers again with the last velocity.
class MidiModFilterTrigVelo
:	public MidiModFilterTrigBase
,	public virtual MidiModFilterKeys
{
public:
	enum TrigMode
	{
		TrigMode_ALWAYS = 0,
		TrigMode_LEGATO,
		TrigMode_RETRIG
	};

	MidiModFilterTrigVelo() = default;
	MidiModFilterTrigVelo(Keyboard const& keys, int chn) : MidiModFilterKeys(keys, chn) {}
	~MidiModFilterTrigVelo() override = default;

	void touch() override;

private:
	// The mode is read at each note.
	void do_set_trig_mode(int /*mode*/) override {}
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;

	Keyboard _held;
	float _last_velo = 0.0f;
};

}  // namespace mppi
