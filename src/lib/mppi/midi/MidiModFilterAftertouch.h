#pragma once

#include "mppi/midi/MidiModFilterKeys.h"
#include "mppi/midi/MidiModFilterValue.h"

namespace mppi
{

// Polyphonic key pressure, value / 128, under the note's index.
class MidiModFilterAftertouch
:	public MidiModFilterValue
,	public virtual MidiModFilterKeys
{
public:
	MidiModFilterAftertouch() = default;
	MidiModFilterAftertouch(Keyboard const& keys, int chn) : MidiModFilterKeys(keys, chn) {}
	~MidiModFilterAftertouch() override = default;

private:
	int do_send_midi_velo(int chn, int note, float velo) override;
};

}  // namespace mppi
