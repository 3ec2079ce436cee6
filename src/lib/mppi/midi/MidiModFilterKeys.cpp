/*
 * Tests note events against a channel and a set of notes, both in is_key_ok. The note hooks here
 * only report the outcome and publish nothing; a derived filter overrides one to act, calling the
 * same test first.
 */
#include "mppi/midi/MidiModFilterKeys.h"

namespace mppi
{

MidiModFilterKeys::MidiModFilterKeys()
{
	_keys.all_notes_on();
}

MidiModFilterKeys::MidiModFilterKeys(Keyboard const& keys, int chn)
:	_keys(keys)
,	_channel(chn)
{
}

bool MidiModFilterKeys::is_key_ok(int chn, int note) const
{
	return is_channel_ok(_channel, chn) && _keys.is_note_on(note);
}

int MidiModFilterKeys::do_send_midi_note_on(int chn, int note, float /*pitch*/, float /*value2*/, float /*velo*/, bool /*flag*/)
{
	return is_key_ok(chn, note) ? 1 : 0;
}

int MidiModFilterKeys::do_send_midi_note_off(int chn, int note, float /*velo*/)
{
	return is_key_ok(chn, note) ? 1 : 0;
}

int MidiModFilterKeys::do_send_midi_velo(int chn, int note, float /*velo*/)
{
	return is_key_ok(chn, note) ? 1 : 0;
}

}  // namespace mppi
