#pragma once

#include "mppi/midi/MidiModFilterValue.h"

namespace mppi
{

// Channel pressure (raw command 13), value / 128, on any channel.
class MidiModFilterChPress : public MidiModFilterValue
{
public:
	MidiModFilterChPress() = default;
	~MidiModFilterChPress() override = default;

private:
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
};

}  // namespace mppi
