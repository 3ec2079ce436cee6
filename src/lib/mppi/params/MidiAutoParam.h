#pragma once

#include "mppi/modulation/MidiModParam.h"

#include <atomic>

namespace mppi
{

// A MIDI-modulatable parameter whose modulated plain value is read directly
// (LFO and envelope settings): the modulation is added to the normalized value,
// and the voice-independent result is cached at each change so the audio
// thread reads it without converting.
class MidiAutoParam : public virtual MidiModParam
{
public:
	~MidiAutoParam() override = default;

protected:
	void do_set_val() override;
	double do_get_mod_val(int voice) const override;

private:
	double compute_mod_val(int voice) const;

	// Written by whichever thread changes the value or its modulation.
	std::atomic<float> _mod_val_cache { 0.0f };
};

}  // namespace mppi
