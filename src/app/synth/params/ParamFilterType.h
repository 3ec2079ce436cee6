#pragma once

#include "synth/params/ParamEnumTpl.h"

#include <string>

// A filter mode of the voice: "Low Pass", "High Pass" or "Band Pass". Named by
// its creator (the voice filter and the sub oscillator's brightness filter).
class ParamFilterType : public ParamEnumTpl<mppi::MidiModParam>
{
public:
	enum Mode
	{
		Mode_LOW_PASS = 0,
		Mode_HIGH_PASS,
		Mode_BAND_PASS,

		Mode_NBR_ELT
	};

	static const char* const _mode_name_0[Mode_NBR_ELT];

	explicit ParamFilterType(const char* name_0)
	:	ParamEnumTpl<mppi::MidiModParam>(_mode_name_0, Mode_NBR_ELT), _name(name_0) {}
	~ParamFilterType() override = default;

	void get_name(char* buf, long len) const override;

private:
	std::string _name;
};
