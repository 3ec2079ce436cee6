#pragma once

#include "synth/ParamEnumTpl.h"
#include "synth/ParamOscBase.h"

// How a synced oscillator restarts: crossfaded or at once.
class ParamOscSyncStyle : public ParamEnumTpl<ParamOscBase>
{
public:
	static const char* const NAME_0_ARR[2];

	explicit ParamOscSyncStyle(int osc_index) : ParamEnumTpl<ParamOscBase>(NAME_0_ARR, 2, osc_index) {}
	~ParamOscSyncStyle() override = default;

private:
	void do_get_name(char* buf, long len) const override;
};
