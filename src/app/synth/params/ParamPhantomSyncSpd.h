#pragma once

#include "synth/params/ParamPhantomBase.h"

namespace mppi
{
class MidiModParam;
}

// Per-voice copy of an oscillator's sync speed: every modulation is weighted
// by the speed curve of its amount, g(a) = (256^a - 1) / 255, so small amounts
// move the speed finely; the result stays within -4..4.
class ParamPhantomSyncSpd : public ParamPhantomBase
{
public:
	~ParamPhantomSyncSpd() override = default;

	// The curve, with a negative amount's sign moved onto its input.
	static double weigh(double amount, double input);

private:
	// Checks once that the master is MIDI-modulatable; otherwise no MIDI
	// modulation is read.
	void set_master_param_post() override;
	double compute_val(float base, float lfo, float env) const override;

	mppi::MidiModParam const* _midi_param_ptr = nullptr;
};
