#include "mppi/midi/MidiModFilterAftertouch.h"

namespace mppi
{

// The pressure arrives as the 7-bit value / 64.
int MidiModFilterAftertouch::do_send_midi_velo(int chn, int note, float velo)
{
	if (! is_key_ok(chn, note))
	{
		return 0;
	}
	publish(velo * 0.5f, note);
	return 1;
}

}  // namespace mppi
