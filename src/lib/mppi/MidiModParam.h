#pragma once

#include "mppi/NormalizedParamInterface.h"

namespace mppi
{

// The MIDI-modulatable side of a parameter description, combined with a
// naming base over one shared parameter core.
class MidiModParam : public virtual NormalizedParamInterface
{
public:
	MidiModParam() = default;
	~MidiModParam() override = default;
};

}  // namespace mppi
