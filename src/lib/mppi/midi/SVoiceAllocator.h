#pragma once

#include <cstddef>
#include <vector>

namespace mppi
{

class SVoiceAllocAlgoInterface;
class SVoiceEvalInterface;

// Picks the voice for a new note through an exchangeable algorithm. Voices
// and algorithm are not owned. Every entry below the polyphony must be
// registered, the polyphony kept between 1 and the maximum and the algorithm
// set before the first allocation; none of this is tested.
// Allocation runs on the audio thread: it allocates and locks nothing.
class SVoiceAllocator
{
public:
	SVoiceAllocator(int nbr_voices, SVoiceAllocAlgoInterface& algo);
	explicit SVoiceAllocator(int nbr_voices);
	SVoiceAllocator(SVoiceAllocator const& other) = delete;
	SVoiceAllocator& operator=(SVoiceAllocator const& other) = delete;
	virtual ~SVoiceAllocator() = default;

	void set_algo(SVoiceAllocAlgoInterface& algo);
	int get_max_polyphony() const { return _max_polyphony; }
	void set_polyphony(int polyphony) { _polyphony = polyphony; }
	int get_polyphony() const { return _polyphony; }
	void set_voice(int index, SVoiceEvalInterface& voice) { _voice_list[size_t(index)] = &voice; }
	SVoiceEvalInterface& use_voice(int index) const { return *_voice_list[size_t(index)]; }
	void clear_voice_list();
	int allocate_voice();

private:
	int _max_polyphony;
	int _polyphony;
	std::vector<SVoiceEvalInterface*> _voice_list;
	SVoiceAllocAlgoInterface* _algo_ptr = nullptr;
};

}  // namespace mppi
