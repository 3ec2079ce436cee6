#pragma once

#include "mppi/midi/MidiModFilterValue.h"

namespace mppi
{

// A pair of controllers forming 14 bits, (msb x 128 + lsb) / 16384. A new
// most significant half keeps the last least significant one.
class MidiModFilterCc14b : public virtual MidiModFilterValue
{
public:
	// chn -1: every channel.
	MidiModFilterCc14b(int msb_cc, int lsb_cc, int chn);
	~MidiModFilterCc14b() override = default;

	void update_source();

private:
	int do_send_midi_cc(int chn, int cc, int value) override;
	// All Notes Off, All Sound Off and reset clear both halves, silently.
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	int do_send_midi_reset() override;

	int _msb_cc;
	int _lsb_cc;
	int _msb = 0;
	int _lsb = 0;
	int _channel;
};

}  // namespace mppi
