#pragma once

#include "mppi/midi/SVoiceAllocAlgoInterface.h"

namespace mppi
{

// While voices are free, a note reuses the voice given last if it is free
// again, else the next free one after it; when none is free the voice with the
// lowest activity is stolen (the lower index on ties), or, when every voice
// reports 999 or more, the one given last.
class SVoiceAllocAlgoStealLast : public SVoiceAllocAlgoInterface
{
public:
	SVoiceAllocAlgoStealLast() = default;
	~SVoiceAllocAlgoStealLast() override = default;

	int get_last_voice() const { return _last_voice; }

private:
	int do_allocate_voice() override;

	int _last_voice = 0;
};

}  // namespace mppi
