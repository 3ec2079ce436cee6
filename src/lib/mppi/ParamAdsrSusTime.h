#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamModTimeBase.h"

namespace mppi
{

// Envelope sustain time; 256 beats holds the sustain level. Named after the main parameter with "ADSR Sus-T".
template <TimeUnit::BasicUnitType BUT>
class ParamAdsrSusTime
:	public MidiAutoParam
,	public ParamModTimeBase<BUT>
{
public:
	using MidiModParam::init;
	using ParamModTimeBase<BUT>::init;

	~ParamAdsrSusTime() override = default;

	// The time scale's init, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name, TimeUnit& time_unit) override;

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;
};

extern template class ParamAdsrSusTime<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
