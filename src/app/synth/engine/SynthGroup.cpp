/*
 * Remembers which voice a channel's last note started and searches the held voices for a glide's
 * starting pitch.
 */
#include "synth/engine/SynthGroup.h"

#include "synth/engine/SynthCore.h"
#include "synth/engine/Voice.h"

#include <cmath>

void SynthGroup::set_polyphony(int nbr_voices)
{
	_polyphony = nbr_voices;
	// With a new polyphony of 8, a latest voice of 8 is forgotten and one of 7 is kept.
	if (nbr_voices <= _latest_voice)
	{
		_latest_voice = 0;
		_latest_flag = false;
	}
}

void SynthGroup::set_latest_note_on_voice(int voice)
{
	_latest_voice = voice;
	_latest_flag = true;
}

int SynthGroup::get_closest_note_on_voice(float pitch) const
{
	int best_voice = _latest_voice;
	float best_dist = 1e10f;
	for (int v = 0; v < _polyphony; ++v)
	{
		Voice const& voice = _core_ptr->use_voice(v);
		if (voice.is_key_on())
		{
			const float dist = std::fabs(voice.get_cur_base_pitch() - pitch);
			if (dist < best_dist)
			{
				best_dist = dist;
				best_voice = v;
			}
		}
	}
	return best_voice;
}
