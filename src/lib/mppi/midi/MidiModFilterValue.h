#pragma once

#include "mppi/midi/MidiModFilter.h"

namespace mppi
{

// Marks the filters whose source carries a continuous value (the MIDI sources
// a user can assign to a parameter).
class MidiModFilterValue : public virtual MidiModFilter
{
public:
	~MidiModFilterValue() override = default;
};

}  // namespace mppi
