/*
 * Looks for a free voice first, then for the least active one, and remembers the answer in
 * _last_voice as the next starting point. The polyphony must be at least 1, as it is a divisor
 * here.
 */
#include "mppi/midi/SVoiceAllocAlgoStealLast.h"

#include "mppi/midi/SVoiceAllocator.h"
#include "mppi/midi/SVoiceEvalInterface.h"

namespace mppi
{

int SVoiceAllocAlgoStealLast::do_allocate_voice()
{
	SVoiceAllocator const& allocator = use_allocator();
	const int nbr_voices = allocator.get_polyphony();
	// The polyphony may have shrunk since the last note.
	_last_voice %= nbr_voices;

	int index = _last_voice;
	// Visits each voice once: with four voices and 2 given last, the order is 2, 3, 0, 1.
	do
	{
		if (! allocator.use_voice(index).is_active())
		{
			_last_voice = index;
			return index;
		}
		index = (index + 1) % nbr_voices;
	}
	while (index != _last_voice);

	float best_activity = 999.0f;
	int best_index = -1;
	for (index = 0; index < nbr_voices; ++index)
	{
		const float activity = allocator.use_voice(index).evaluate_activity();
		if (activity < best_activity)
		{
			best_activity = activity;
			best_index = index;
		}
	}
	if (best_index >= 0)
	{
		_last_voice = best_index;
	}

	return _last_voice;
}

}  // namespace mppi
