#pragma once

#include "mppi/midi/MidiReceiverSyncInterface.h"

namespace mppi
{

class MidiModFilter;

// A receiver holding a numbered set of MIDI modulation filters.
class MidiModFltContainerInterface : public virtual MidiReceiverSyncInterface
{
public:
	~MidiModFltContainerInterface() override = default;

	virtual int get_nbr_filter() const = 0;
	// Null when the position holds no filter.
	virtual const MidiModFilter* use_filter(int index) const = 0;
	virtual MidiModFilter* use_filter(int index) = 0;
};

}  // namespace mppi
