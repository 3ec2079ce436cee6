#pragma once

namespace mppi
{

class SVoiceAllocator;

// The exchangeable choice of a voice for a new note.
class SVoiceAllocAlgoInterface
{
public:
	virtual ~SVoiceAllocAlgoInterface() = default;

	void set_allocator(SVoiceAllocator const& allocator) { _allocator_ptr = &allocator; }
	SVoiceAllocator const& use_allocator() const { return *_allocator_ptr; }
	// An index from 0 to the allocator's polyphony - 1.
	int allocate_voice() { return do_allocate_voice(); }

private:
	virtual int do_allocate_voice() = 0;

	SVoiceAllocator const* _allocator_ptr = nullptr;
};

}  // namespace mppi
