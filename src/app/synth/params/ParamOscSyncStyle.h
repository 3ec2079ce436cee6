/*
 * Presents the restart style as an enumerated oscillator parameter with one label per Mode value.
 */
#pragma once

#include "synth/params/ParamEnumTpl.h"
#include "synth/params/ParamOscBase.h"

// How a synced oscillator restarts: crossfaded or at once.
class ParamOscSyncStyle : public ParamEnumTpl<ParamOscBase>
{
public:
	enum Mode
	{
		Mode_FADE = 0,
		Mode_STEP,

		// Sizes the label array, so a new style goes before it and needs a label at the same
		// position.
		Mode_NBR_ELT
	};

	static const char* const NAME_0_ARR[Mode_NBR_ELT];

	explicit ParamOscSyncStyle(int osc_index) : ParamEnumTpl<ParamOscBase>(NAME_0_ARR, Mode_NBR_ELT, osc_index) {}
	~ParamOscSyncStyle() override = default;

private:
	void do_get_name(char* buf, long len) const override;
};
