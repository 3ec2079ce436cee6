#pragma once

#include "synth/params/ParamGainMixin.h"

// Gain of the sub oscillator, 0 to 4.
class ParamOscSubGain : public ParamGainMixin<4, 8>
{
public:
	ParamOscSubGain() = default;
	~ParamOscSubGain() override = default;

	void get_name(char* buf, long len) const override;

private:
};
