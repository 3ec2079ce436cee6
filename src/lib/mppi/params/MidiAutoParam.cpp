/*
 * Converts the modulated value when the value or its modulation setup changes, so that most kinds
 * of read only load a cache.
 */
#include "mppi/params/MidiAutoParam.h"

#include <algorithm>

namespace mppi
{

void MidiAutoParam::do_set_val()
{
	store_mod_val();
}

// The voice-independent copy changes with the voices' one: the master's
// modulator reads it.
void MidiAutoParam::do_mod_setup_changed()
{
	store_mod_val();
}

void MidiAutoParam::store_mod_val()
{
	// One conversion fills both caches, in double for voices and in float for voice -1.
	const double val = compute_mod_val(-1);
	_voice_val_cache.store(val, std::memory_order_relaxed);
	_mod_val_cache.store(float(val), std::memory_order_relaxed);
}

double MidiAutoParam::do_get_mod_val(int voice) const
{
	if (voice < 0)
	{
		return _mod_val_cache.load(std::memory_order_relaxed);
	}
	if (! is_mod_per_note())
	{
		return _voice_val_cache.load(std::memory_order_relaxed);
	}
	// Per-note modulation can differ between voices, so it is converted at each read.
	return compute_mod_val(voice);
}

double MidiAutoParam::compute_mod_val(int voice) const
{
	// Clamped before conversion: 0.8 plus a modulation of 0.5 converts as 1.0.
	const float norm = std::clamp(get_norm_val() + do_get_mod(voice), 0.0f, 1.0f);
	return denormalize_val(norm);
}

}  // namespace mppi
