#pragma once

#include "synth/params/ParamPhantomBase.h"

namespace dsp
{
class AdsrRC;
}

// Per-voice copy of the voice amplifier's gain. Its envelope settings drive
// the voice's own amplitude envelope (bound with set_env) instead of a
// modulation, and its velocity setting is read by the voice as the velocity
// amount. The gain is base x 2^(4 (lfo x depth + MIDI)), within 0..4.
class ParamPhantomVca : public ParamPhantomBase
{
public:
	// Shortest amplitude envelope section, against clicks.
	static constexpr double MIN_TIME_S = 0.0001;

	~ParamPhantomVca() override = default;

	void set_env(dsp::AdsrRC& env) { _env_ptr = &env; }
	double get_amount() const { return _amount; }

	void update_adsr() override;

private:
	void set_master_param_post() override {}
	double compute_val(float base, float lfo, float env) const override;

	double _amount = 0.0;
	dsp::AdsrRC* _env_ptr = nullptr;
};
