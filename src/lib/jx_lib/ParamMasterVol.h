#pragma once

#include "jx_lib/ParamVolumeMixin.h"
#include "mppi/modulation/MidiModParam.h"

namespace jx_lib
{

// The output volume of the effect section, on the band gain's law.
class ParamMasterVol : public ParamVolumeMixin<10>, public virtual mppi::MidiModParam
{
public:
	~ParamMasterVol() override = default;

	void get_name(char* buf, long len) const override;
};

}  // namespace jx_lib
