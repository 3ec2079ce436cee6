#pragma once

#include "synth/params/ParamPercentBase.h"

// How much of the sub oscillator goes through its brightness filter, 0 to 1.
class ParamOscSubBrightness : public ParamPercentBase<0, 1>
{
public:
	~ParamOscSubBrightness() override = default;

	void get_name(char* buf, long len) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
};
