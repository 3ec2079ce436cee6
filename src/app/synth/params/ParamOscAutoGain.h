#pragma once

#include "synth/params/ParamOscPercentBase.h"

// How much the oscillator evens out the loudness of its samples, 0 to 1.
class ParamOscAutoGain : public ParamOscPercentBase<0, 1>
{
public:
	explicit ParamOscAutoGain(int osc_index) : ParamOscPercentBase<0, 1>(osc_index) {}
	~ParamOscAutoGain() override = default;

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
};
