#pragma once

#include "mppi/host/MidiDevInterface.h"
#include "mppi/midi/MidiReceiverInterface.h"

namespace mppi
{

// A MIDI output: a device that receives what the MIDI manager sends out.
class MidiOutInterface
:	public MidiDevInterface
,	public virtual MidiReceiverInterface
{
public:
	~MidiOutInterface() override = default;
};

}  // namespace mppi
