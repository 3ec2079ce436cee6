#pragma once

#include "mppi/varnix/VarnLedMgrInterface.h"

namespace mppi
{

// The Varnix key lights as the algorithms drive them, on the audio thread.
// Times are in seconds; light changes are ignored while not active.
class VarnLedMgrDspInterface : public VarnLedMgrInterface
{
public:
	~VarnLedMgrDspInterface() override = default;

	// Outside audio processing; 0.
	virtual int init() = 0;
	virtual void restore() = 0;
	// Fades to key lit alone.
	virtual void morph_to(int key, float time) = 0;
	// Fades to the nbr listed values, every other key dark.
	virtual void morph_to(const LedValue* list, float time, int nbr) = 0;
	// Fades back to where the last fade started.
	virtual void morph_back(float time) = 0;
	// Freezes the lights where they are.
	virtual void stop() = 0;
	// All dark at once, then key lit at the next tick when 0 or more.
	virtual void reset(int key) = 0;
	virtual void set_sample_freq(float fs) = 0;
	virtual void tick(int nbr_spl) = 0;
};

}  // namespace mppi
