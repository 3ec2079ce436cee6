#pragma once

#include "mppi/midi/MidiModFilterValue.h"

namespace mppi
{

// The pitch wheel from its raw command 14: (data2 x 128 + data1) / 16384, so
// the centre gives 0.5.
class MidiModFilterPitchBend : public MidiModFilterValue
{
public:
	// A negative channel accepts every channel.
	explicit MidiModFilterPitchBend(int chn);
	~MidiModFilterPitchBend() override = default;

private:
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;

	int _channel;
};

}  // namespace mppi
