#pragma once

#include "synth/params/ParamPercentBase.h"

// How hard the output limiter works, 0 (off) to 1.
class ParamLimiterAmount : public ParamPercentBase<0, 1>
{
public:
	~ParamLimiterAmount() override = default;

	void get_name(char* buf, long len) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
};
