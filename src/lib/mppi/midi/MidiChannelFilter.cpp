#include "mppi/midi/MidiChannelFilter.h"

namespace mppi
{

int MidiChannelFilter::filter(int chn) const
{
	const int own = get_channel();
	return (own == -1 || own == chn) ? 1 : 2;
}

int MidiChannelFilter::do_send_midi_note_on(int chn, int /*note*/, float /*pitch*/, float /*value2*/, float /*velo*/, bool /*flag*/)
{
	return filter(chn);
}

int MidiChannelFilter::do_send_midi_note_off(int chn, int /*note*/, float /*velo*/)
{
	return filter(chn);
}

int MidiChannelFilter::do_send_midi_velo(int chn, int /*note*/, float /*velo*/)
{
	return filter(chn);
}

int MidiChannelFilter::do_send_midi_pitch_bend(int chn, float /*bend*/)
{
	return filter(chn);
}

int MidiChannelFilter::do_send_midi_program_change(int chn, long /*program*/)
{
	return filter(chn);
}

int MidiChannelFilter::do_send_midi_rpn(int chn, int /*rpn*/, long /*value*/)
{
	return filter(chn);
}

int MidiChannelFilter::do_send_midi_nrpn(int chn, int /*nrpn*/, long /*value*/)
{
	return filter(chn);
}

int MidiChannelFilter::do_send_midi_cc(int chn, int /*cc*/, int /*value*/)
{
	return filter(chn);
}

int MidiChannelFilter::do_send_midi_chn_cmd(int chn, int /*cmd*/, int /*data1*/, int /*data2*/)
{
	return filter(chn);
}

}  // namespace mppi
