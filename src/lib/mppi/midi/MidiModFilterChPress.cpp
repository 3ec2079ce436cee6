/*
 * Publishes channel pressure from raw channel commands, taken from data1: 64 gives 0.5.
 */
#include "mppi/midi/MidiModFilterChPress.h"

namespace mppi
{

int MidiModFilterChPress::do_send_midi_chn_cmd(int /*chn*/, int cmd, int data1, int /*data2*/)
{
	if (cmd != CMD_CHN_PRESSURE)
	{
		return 0;
	}
	publish(float(data1) * (1.0f / 128), -1);
	return 1;
}

}  // namespace mppi
