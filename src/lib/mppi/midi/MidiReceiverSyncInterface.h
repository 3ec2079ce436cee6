#pragma once

#include "mppi/midi/MidiReceiverInterface.h"

namespace mppi
{

// Marks a receiver that the time-stamped queue feeds on the audio thread.
class MidiReceiverSyncInterface : public virtual MidiReceiverInterface
{
public:
	~MidiReceiverSyncInterface() override = default;
};

}  // namespace mppi
