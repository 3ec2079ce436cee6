/*
 * Follows the velocity of the current held note: note-ons publish it scaled by the factor, while
 * releases, all-notes-off and resets touch the held notes alone, so the source keeps its last
 * value.
 */
#include "mppi/midi/MidiModFilterVelo.h"

namespace mppi
{

int MidiModFilterVelo::do_send_midi_note_on(int chn, int note, float /*pitch*/, float /*value2*/, float velo, bool flag)
{
	if (! is_key_ok(chn, note))
	{
		return 0;
	}
	if (flag)
	{
		_held.note_on(note);
	}
	// With flag false the note has not entered _held, so its velocity is stored only if it was
	// current already.
	if (note == _held.get_cur_note_on())
	{
		_velo = velo;
	}
	update_source(note);
	return 1;
}

int MidiModFilterVelo::do_send_midi_note_off(int chn, int note, float /*velo*/)
{
	if (! is_key_ok(chn, note))
	{
		return 0;
	}
	_held.note_off(note);
	return 1;
}

int MidiModFilterVelo::do_send_midi_chn_cmd(int /*chn*/, int cmd, int data1, int /*data2*/)
{
	if (is_all_notes_off(cmd, data1) || is_all_sound_off(cmd, data1))
	{
		_held.all_notes_off();
	}
	return 1;
}

int MidiModFilterVelo::do_send_midi_reset()
{
	_held.all_notes_off();
	return 1;
}

}  // namespace mppi
