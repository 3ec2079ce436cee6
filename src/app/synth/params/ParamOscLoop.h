/*
 * Combines the enumerated parameter with the oscillator base, so the switch has both labels and an
 * oscillator index.
 */
#pragma once

#include "synth/params/ParamEnumTpl.h"
#include "synth/params/ParamOscBase.h"

// Whether the oscillator loops its sample.
class ParamOscLoop : public ParamEnumTpl<ParamOscBase>
{
public:
	static const char* const NAME_0_ARR[2];

	explicit ParamOscLoop(int osc_index) : ParamEnumTpl<ParamOscBase>(NAME_0_ARR, 2, osc_index) {}
	~ParamOscLoop() override = default;

private:
	// Gives only the part after "Osc 1 " or "Osc 2 ".
	void do_get_name(char* buf, long len) const override;
};
