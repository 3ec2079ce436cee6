#pragma once

#include "synth/params/ParamOscPercentBase.h"

// The pitch link amount of the oscillator, -1 to 1.
class ParamOscLinkP2Pr : public ParamOscPercentBase<-1, 1>
{
public:
	explicit ParamOscLinkP2Pr(int osc_index) : ParamOscPercentBase<-1, 1>(osc_index) {}
	~ParamOscLinkP2Pr() override = default;

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
};
