/*
 * Adds a name and a printed form to the percentage base, which does the conversion and the text
 * parsing.
 */
#pragma once

#include "synth/params/ParamPercentBase.h"

// Balance between the two oscillators, -1 to 1.
class ParamOscBal : public ParamPercentBase<-1, 1>
{
public:
	ParamOscBal() = default;
	~ParamOscBal() override = default;

	void get_name(char* buf, long len) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
};
