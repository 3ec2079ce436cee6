/*
 * Changes many notes at once while keeping the count and the mono note beside the bitmap. Range
 * changes recount the bits afterwards, since some notes of the range may already have had the
 * wanted state.
 */
#include "mppi/midi/Keyboard.h"

namespace mppi
{

int Keyboard::count_notes_on() const
{
	int nbr = 0;
	for (int note = _core.get_next_note_on_from(0); note >= 0; note = _core.get_next_note_on_from(note + 1))
	{
		++nbr;
	}
	return nbr;
}

void Keyboard::all_notes_on()
{
	_core.fill_all();
	_nbr_notes_on = KeyboardCore::NBR_NOTES;
	_active_mono_note = KeyboardCore::NBR_NOTES - 1;
}

void Keyboard::all_notes_off()
{
	_core.reset();
	_nbr_notes_on = 0;
	_active_mono_note = -1;
}

void Keyboard::cluster_on(int lo, int hi)
{
	_core.set_cluster_on(lo, hi);
	update_trig_count();
}

void Keyboard::cluster_off(int lo, int hi)
{
	_core.set_cluster_off(lo, hi);
	// Read after the clearing, so the result is -1 when the cluster held the last notes.
	_active_mono_note = _core.get_highest_note();
	update_trig_count();
}

void Keyboard::update_trig_count()
{
	_nbr_notes_on = count_notes_on();
}

}  // namespace mppi
