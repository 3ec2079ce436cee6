/*
 * Joins two controllers into one modulation value. Either half is stored as it arrives and the
 * pair is published at once, so a change of both halves publishes twice, first with one old half.
 */
#include "mppi/midi/MidiModFilterCc14b.h"

namespace mppi
{

MidiModFilterCc14b::MidiModFilterCc14b(int msb_cc, int lsb_cc, int chn)
:	_msb_cc(msb_cc)
,	_lsb_cc(lsb_cc)
,	_channel(chn)
{
}

// In floating point: exact for 7-bit halves, and no overflow on wild ones.
void MidiModFilterCc14b::update_source()
{
	publish((float(_msb) * 128 + float(_lsb)) * (1.0f / 16384), -1);
}

int MidiModFilterCc14b::do_send_midi_cc(int chn, int cc, int value)
{
	if (! is_channel_ok(_channel, chn))
	{
		return 0;
	}
	// When both halves use the same controller, its value fills both: 64 gives 8256 / 16384, about
	// 0.504.
	if (cc == _lsb_cc)
	{
		_lsb = value;
		if (cc == _msb_cc)
		{
			_msb = value;
		}
	}
	else if (cc == _msb_cc)
	{
		_msb = value;
	}
	else
	{
		return 0;
	}
	update_source();
	return 1;
}

int MidiModFilterCc14b::do_send_midi_chn_cmd(int /*chn*/, int cmd, int data1, int /*data2*/)
{
	if (is_all_notes_off(cmd, data1) || is_all_sound_off(cmd, data1))
	{
		_msb = 0;
		_lsb = 0;
	}
	return 1;
}

int MidiModFilterCc14b::do_send_midi_reset()
{
	_msb = 0;
	_lsb = 0;
	return 1;
}

}  // namespace mppi
