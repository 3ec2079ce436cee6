#pragma once

#include "jx_lib/ParamSwitchBase.h"

namespace jx_lib
{

// Ties the band delay times together.
class ParamDlyTimeLinkFlag : public ParamSwitchBase
{
public:
	ParamDlyTimeLinkFlag() : ParamSwitchBase("Dly Lnk", "Off", "On", false) {}
	~ParamDlyTimeLinkFlag() override = default;
};

}  // namespace jx_lib
