#pragma once

#include "synth/params/ParamEnumTpl.h"

// How the voices of a channel play: "Poly", "Legato" or "Mono".
class ParamPolyMode : public ParamEnumTpl<mppi::NormalizedParamInterface>
{
public:
	enum Mode
	{
		Mode_POLY = 0,
		Mode_LEGATO,
		Mode_MONO,

		Mode_NBR_ELT
	};

	static const char* const _mode_name_0[Mode_NBR_ELT];

	ParamPolyMode() : ParamEnumTpl<mppi::NormalizedParamInterface>(_mode_name_0, Mode_NBR_ELT) {}
	~ParamPolyMode() override = default;

	void get_name(char* buf, long len) const override;
};
