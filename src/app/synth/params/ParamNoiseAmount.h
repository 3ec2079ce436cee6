#pragma once

#include "synth/params/ParamGainMixin.h"

// Gain of the noise source, 0 to 4.
class ParamNoiseAmount : public ParamGainMixin<4, 8>
{
public:
	ParamNoiseAmount() = default;
	~ParamNoiseAmount() override = default;

	void get_name(char* buf, long len) const override;

private:
};
