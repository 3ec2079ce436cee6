#pragma once

#include "synth/params/ParamPhantomBase.h"

// A per-voice copy that keeps its value in the master description's plain
// range, taken when it is bound.
class ParamPhantomRanged : public ParamPhantomBase
{
public:
	~ParamPhantomRanged() override = default;

protected:
	// (lfo x depth + env x amount) + MIDI modulation, in single precision.
	float compute_mod_sum(float lfo, float env) const
	{
		return (lfo * get_lfo_amount() + env * get_adsr_amount()) + get_midi_mod();
	}

private:
	void set_master_param_post() override;
};
