#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamModTimeBase.h"

namespace mppi
{

// Envelope attack time. Named after the main parameter with "ADSR Atk-T".
template <TimeUnit::BasicUnitType BUT>
class ParamAdsrAtk
:	public virtual MidiAutoParam
,	public virtual ParamModTimeBase<BUT>
{
public:
	using MidiModParam::init;
	using ParamModTimeBase<BUT>::init;

	~ParamAdsrAtk() override = default;

	// The time scale's init, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name, TimeUnit& time_unit) override;

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;
};

extern template class ParamAdsrAtk<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
