/*
 * Publishes the chosen controller's value on accepted channels, scaled so that 127 gives 0.992,
 * just below 1.
 */
#include "mppi/midi/MidiModFilterCc7b.h"

namespace mppi
{

MidiModFilterCc7b::MidiModFilterCc7b(int cc, int chn)
:	_cc(cc)
,	_channel(chn)
{
}

int MidiModFilterCc7b::do_send_midi_cc(int chn, int cc, int value)
{
	if (! is_channel_ok(_channel, chn) || cc != _cc)
	{
		return 0;
	}
	publish(float(value) * (1.0f / 128), -1);
	return 1;
}

}  // namespace mppi
