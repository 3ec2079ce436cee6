#include "mppi/midi/MidiModFilterPitchBend.h"

namespace mppi
{

MidiModFilterPitchBend::MidiModFilterPitchBend(int chn)
:	_channel(chn)
{
}

int MidiModFilterPitchBend::do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2)
{
	if ((_channel >= 0 && _channel != chn) || cmd != CMD_PITCH_BEND)
	{
		return 0;
	}
	// In floating point: exact for 7-bit data, and no overflow on wild data.
	publish((float(data2) * 128 + float(data1)) * (1.0f / 16384), -1);
	return 1;
}

}  // namespace mppi
