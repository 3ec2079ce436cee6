#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamModTimeBase.h"

namespace mppi
{

// Envelope release time. Named after the main parameter with "ADSR Rel-T".
template <TimeUnit::BasicUnitType BUT>
class ParamAdsrRls
:	public MidiAutoParam
,	public ParamModTimeBase<BUT>
{
public:
	using MidiModParam::init;
	using ParamModTimeBase<BUT>::init;

	~ParamAdsrRls() override = default;

	// The time scale's init, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name, TimeUnit& time_unit) override;

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;
};

extern template class ParamAdsrRls<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
