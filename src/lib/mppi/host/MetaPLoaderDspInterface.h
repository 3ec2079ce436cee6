#pragma once

namespace mppi
{

class MidiReceiverSyncInterface;

// What the DSP part's audio side uses of the meta-patch loader.
class MetaPLoaderDspInterface
{
public:
	virtual ~MetaPLoaderDspInterface() = default;

	// Registered among the synchronous receivers of the MIDI queue.
	virtual MidiReceiverSyncInterface& use_midi_filter() = 0;
};

}  // namespace mppi
