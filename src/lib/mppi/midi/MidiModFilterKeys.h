#pragma once

#include "mppi/midi/Keyboard.h"
#include "mppi/midi/MidiModFilter.h"

namespace mppi
{

// A filter that listens only to some notes on one channel (-1: all). Its note
// hooks answer whether an event passes that test and change nothing; the
// concrete filters override those they act on.
class MidiModFilterKeys : public virtual MidiModFilter
{
public:
	// Every note, every channel.
	MidiModFilterKeys();
	MidiModFilterKeys(Keyboard const& keys, int chn);
	~MidiModFilterKeys() override = default;

	// From the thread that configures the filter, while no MIDI is delivered.
	void set_keys_filter(Keyboard const& keys) { _keys = keys; }
	Keyboard const& use_keys_filter() const { return _keys; }
	int get_channel() const { return _channel; }

protected:
	bool is_key_ok(int chn, int note) const;

private:
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;

	Keyboard _keys;
	int _channel = -1;
};

}  // namespace mppi
