/*
 * Turns accepted note events into short-lived trigger values on one modulation source. The note
 * handlers keep the keys down in _held and weigh it with the trigger mode to decide whether an
 * event publishes. touch() then takes the value back to 0 between sub-blocks.
 */
#include "mppi/midi/MidiModFilterTrigVelo.h"

namespace mppi
{

void MidiModFilterTrigVelo::touch()
{
	ModSrc const& src = use_src(0);
	if (src.get_value() != 0.0f || src.get_index() != -1)
	{
		publish(0.0f, -1);
	}
}

int MidiModFilterTrigVelo::do_send_midi_note_on(int chn, int note, float /*pitch*/, float /*value2*/, float velo, bool /*flag*/)
{
	if (! is_key_ok(chn, note))
	{
		return 0;
	}
	// Decided before the note enters _held; afterwards its own key would count and the legato mode
	// could not trigger.
	const bool trig_flag = ! (get_trig_mode() == TrigMode_LEGATO && _held.get_nbr_notes_on() > 0);
	// A note played again without a release counts once, so the count still falls to 0 when the
	// keys are up.
	if (! _held.is_note_on(note))
	{
		_held.use_core().set_note(note, true);
		_held.set_nbr_notes_on(_held.get_nbr_notes_on() + 1);
	}
	_held.set_active_mono_note(note);
	if (trig_flag)
	{
		publish(velo, -1);
		_last_velo = velo;
	}
	return 1;
}

int MidiModFilterTrigVelo::do_send_midi_note_off(int chn, int note, float /*velo*/)
{
	if (! is_key_ok(chn, note))
	{
		return 0;
	}
	// Read before the release updates it, since the retrigger below needs the change of sounding
	// note.
	const int old_note = _held.get_active_mono_note();
	if (_held.is_note_on(note))
	{
		_held.use_core().set_note(note, false);
		_held.set_nbr_notes_on(_held.get_nbr_notes_on() - 1);
	}
	_held.set_active_mono_note(_held.find_highest_note_on());
	if (_held.get_nbr_notes_on() <= 0)
	{
		publish(-1.0f, -1);
	}
	else if (get_trig_mode() == TrigMode_RETRIG && _held.get_active_mono_note() != old_note)
	{
		publish(_last_velo, -1);
	}
	return 1;
}

int MidiModFilterTrigVelo::do_send_midi_chn_cmd(int /*chn*/, int cmd, int data1, int /*data2*/)
{
	if (is_all_notes_off(cmd, data1) || is_all_sound_off(cmd, data1))
	{
		_held.all_notes_off();
		publish(0.0f, -1);
	}
	return 1;
}

}  // namespace mppi
