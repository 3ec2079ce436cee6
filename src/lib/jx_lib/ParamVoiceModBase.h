#pragma once

#include "jx_lib/ParamVoiceMixin.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/params/ParamNumbered.h"

namespace jx_lib
{

// A band parameter that MIDI can modulate: band-numbered name over the one
// shared parameter core.
class ParamVoiceModBase
:	public ParamVoiceMixin
,	public virtual mppi::ParamNumbered
,	public virtual mppi::MidiModParam
{
public:
	using mppi::ParamNumbered::init;

	~ParamVoiceModBase() override = default;

	// Values and band number, then the MIDI modulation side.
	void init(double default_val, int automation_level, int band_index) override;
};

}  // namespace jx_lib
