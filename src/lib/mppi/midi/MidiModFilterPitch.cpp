/*
 * Turns held notes into a modulation value. Note events first change the held set, then
 * update_source picks the lowest, highest or current note from it, so the value published may come
 * from another note than the one given as index.
 */
#include "mppi/midi/MidiModFilterPitch.h"

namespace mppi
{

float MidiModFilterPitch::convert_note_to_mod(int note) const
{
	// With a zero key of 60 and a factor of 0.01, note 72 gives 0.12 and note 48 gives -0.12.
	return float(note - _zero_mod_key.load(std::memory_order_relaxed)) * _factor.load(std::memory_order_relaxed);
}

void MidiModFilterPitch::update_source(int index, bool force_flag)
{
	Keyboard const& kbd = _held.use_keyboard();
	int note = -1;
	switch (_mode.load(std::memory_order_relaxed))
	{
	case Mode_LOWEST: note = kbd.find_lowest_note_on(); break;
	case Mode_HIGHEST: note = kbd.find_highest_note_on(); break;
	default: note = _held.get_cur_note_on(); break;
	}
	if (note >= 0)
	{
		publish(convert_note_to_mod(note), index);
	}
	else if (force_flag)
	{
		publish(0.0f, index);
	}
}

int MidiModFilterPitch::do_send_midi_note_on(int chn, int note, float /*pitch*/, float /*value2*/, float /*velo*/, bool /*flag*/)
{
	if (! is_key_ok(chn, note))
	{
		return 0;
	}
	_held.note_on(note);
	update_source(note, false);
	return 1;
}

int MidiModFilterPitch::do_send_midi_note_off(int chn, int note, float /*velo*/)
{
	if (! is_key_ok(chn, note))
	{
		return 0;
	}
	_held.note_off(note);
	if (is_mod_on_note_off())
	{
		update_source(note, false);
	}
	return 1;
}

// The current note survives all_notes_off: in that mode the value stays put.
int MidiModFilterPitch::do_send_midi_chn_cmd(int /*chn*/, int cmd, int data1, int /*data2*/)
{
	const bool sound_off_flag = is_all_sound_off(cmd, data1);
	if (sound_off_flag || is_all_notes_off(cmd, data1))
	{
		_held.all_notes_off();
		update_source(-1, sound_off_flag);
	}
	return 1;
}

int MidiModFilterPitch::do_send_midi_reset()
{
	_held.all_notes_off();
	return 1;
}

}  // namespace mppi
