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
	double clip(double val) const { return (val < _val_min) ? _val_min : (val > _val_max) ? _val_max : val; }

private:
	void set_master_param_post() override;

	double _val_min = 0.0;
	double _val_max = 0.0;
};
