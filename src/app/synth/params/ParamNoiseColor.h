#pragma once

#include "synth/params/ParamPercentBase.h"

// The noise colour, -1 (red) to 1 (violet), shown with the nearest colour name.
class ParamNoiseColor : public ParamPercentBase<-1, 1>
{
public:
	static const char* const NAME_0_ARR[5];

	~ParamNoiseColor() override = default;

	void get_name(char* buf, long len) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
};
