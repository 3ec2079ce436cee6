#pragma once

#include "synth/params/ParamEnumTpl.h"

// Whether the noise source is stereo: "Off" or "On".
class ParamNoiseStereo : public ParamEnumTpl<mppi::MidiModParam>
{
public:
	static const char* const _mode_name_0[2];

	ParamNoiseStereo() : ParamEnumTpl<mppi::MidiModParam>(_mode_name_0, 2) {}
	~ParamNoiseStereo() override = default;

	void get_name(char* buf, long len) const override;
};
