#pragma once

#include "synth/params/ParamGainMixin.h"

// Gain of the voice amplifier, 0 to 4.
class ParamVoiceVol : public ParamGainMixin<4, 8>
{
public:
	ParamVoiceVol() = default;
	~ParamVoiceVol() override = default;

	void get_name(char* buf, long len) const override;

private:
};
