#pragma once

#include "synth/ParamEnumTpl.h"
#include "synth/ParamOscBase.h"

// Whether the oscillator plays its sample freely or synced.
class ParamOscPbkMode : public ParamEnumTpl<ParamOscBase>
{
public:
	static const char* const NAME_0_ARR[2];

	explicit ParamOscPbkMode(int osc_index) : ParamEnumTpl<ParamOscBase>(NAME_0_ARR, 2, osc_index) {}
	~ParamOscPbkMode() override = default;

private:
	void do_get_name(char* buf, long len) const override;
};
