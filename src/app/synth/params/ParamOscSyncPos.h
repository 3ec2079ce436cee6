#pragma once

#include "synth/params/ParamOscPercentBase.h"

// Position in the sample where a synced oscillator restarts, 0 to 1.
class ParamOscSyncPos : public ParamOscPercentBase<0, 1>
{
public:
	explicit ParamOscSyncPos(int osc_index) : ParamOscPercentBase<0, 1>(osc_index) {}
	~ParamOscSyncPos() override = default;

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
};
