#pragma once

#include "mppi/params/MidiAutoParam.h"
#include "mppi/params/ParamSuffixNamed.h"
#include "mppi/params/TimeUnit.h"

namespace mppi
{

// A time setting of a modulator: the modulator setting's naming and MIDI side
// over a text side in beats (TB, a ParamBeatsTxt).
template <class TB>
class ParamModSubTime
:	public virtual MidiAutoParam
,	public TB
,	public ParamSuffixNamed
{
public:
	using MidiModParam::init;
	using TB::init;

	explicit ParamModSubTime(const char* suffix_0) : ParamSuffixNamed(suffix_0) {}
	~ParamModSubTime() override = default;

	// The time unit and the name, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name, TimeUnit& time_unit) override
	{
		TB::init(default_val, automation_level, name, time_unit);
		MidiModParam::init(default_val, automation_level);
	}
};

}  // namespace mppi
