#pragma once

#include "synth/params/ParamOscPercentBase.h"

// The speed link amount of the oscillator, 0 to 2.
class ParamOscLinkP2Spsl : public ParamOscPercentBase<0, 2>
{
public:
	explicit ParamOscLinkP2Spsl(int osc_index) : ParamOscPercentBase<0, 2>(osc_index) {}
	~ParamOscLinkP2Spsl() override = default;

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
};
