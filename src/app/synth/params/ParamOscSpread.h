#pragma once

#include "synth/params/ParamPercentBase.h"

// Stereo spread of the two oscillators, 0 to 1.
class ParamOscSpread : public ParamPercentBase<0, 1>
{
public:
	ParamOscSpread() = default;
	~ParamOscSpread() override = default;

	void get_name(char* buf, long len) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
};
