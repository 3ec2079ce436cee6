/*
 * Presents the playback mode as an enumerated oscillator parameter with one label per Mode value.
 */
#pragma once

#include "synth/params/ParamEnumTpl.h"
#include "synth/params/ParamOscBase.h"

// Whether the oscillator plays its sample freely or synced.
class ParamOscPbkMode : public ParamEnumTpl<ParamOscBase>
{
public:
	enum Mode
	{
		Mode_NORMAL = 0,
		Mode_SYNC,

		// Sizes the label array, so a new mode goes before it and needs a label at the same
		// position.
		Mode_NBR_ELT
	};

	static const char* const NAME_0_ARR[Mode_NBR_ELT];

	explicit ParamOscPbkMode(int osc_index) : ParamEnumTpl<ParamOscBase>(NAME_0_ARR, Mode_NBR_ELT, osc_index) {}
	~ParamOscPbkMode() override = default;

private:
	void do_get_name(char* buf, long len) const override;
};
