#pragma once

namespace mppi
{

class ProgramSlot;

// What the Varnix algorithms ask of the preset morpher, on the audio thread.
class PMorpherCmdInterface
{
public:
	virtual ~PMorpherCmdInterface() = default;

	// time in seconds.
	virtual void do_start(ProgramSlot const& prog, float time) = 0;
	// Ends the running morph where it is.
	virtual void do_stop() = 0;
};

}  // namespace mppi
