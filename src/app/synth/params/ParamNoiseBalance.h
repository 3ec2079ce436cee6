#pragma once

#include "synth/params/ParamPercentBase.h"

// Stereo balance of the noise source, -1 to 1.
class ParamNoiseBalance : public ParamPercentBase<-1, 1>
{
public:
	ParamNoiseBalance() = default;
	~ParamNoiseBalance() override = default;

	void get_name(char* buf, long len) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
};
