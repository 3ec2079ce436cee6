/*
 * Keeps the table of voices and leaves the choice to the algorithm, which reads the polyphony and
 * the voices back through its pointer to this allocator.
 */
#include "mppi/midi/SVoiceAllocator.h"

#include "mppi/midi/SVoiceAllocAlgoInterface.h"

#include <algorithm>

namespace mppi
{

SVoiceAllocator::SVoiceAllocator(int nbr_voices, SVoiceAllocAlgoInterface& algo)
:	SVoiceAllocator(nbr_voices)
{
	set_algo(algo);
}

SVoiceAllocator::SVoiceAllocator(int nbr_voices)
:	_max_polyphony(nbr_voices)
,	_polyphony(nbr_voices)
,	_voice_list(size_t(std::max(nbr_voices, 0)), nullptr)
{
}

void SVoiceAllocator::set_algo(SVoiceAllocAlgoInterface& algo)
{
	_algo_ptr = &algo;
	// An algorithm knows one allocator at a time; setting it on a second redirects it.
	algo.set_allocator(*this);
}

void SVoiceAllocator::clear_voice_list()
{
	// Voices must be registered again before the next allocation.
	std::fill(_voice_list.begin(), _voice_list.end(), nullptr);
}

int SVoiceAllocator::allocate_voice()
{
	return _algo_ptr->allocate_voice();
}

}  // namespace mppi
