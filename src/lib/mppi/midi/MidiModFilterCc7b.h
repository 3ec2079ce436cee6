#pragma once

#include "mppi/midi/MidiModFilterValue.h"

namespace mppi
{

// One 7-bit controller, value / 128.
class MidiModFilterCc7b : public virtual MidiModFilterValue
{
public:
	// chn -1: every channel.
	MidiModFilterCc7b(int cc, int chn);
	~MidiModFilterCc7b() override = default;

private:
	int do_send_midi_cc(int chn, int cc, int value) override;

	int _cc;
	int _channel;
};

}  // namespace mppi
