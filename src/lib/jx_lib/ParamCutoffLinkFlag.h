#pragma once

#include "jx_lib/ParamSwitchBase.h"

namespace jx_lib
{

// Ties the band filter frequencies together.
class ParamCutoffLinkFlag : public ParamSwitchBase
{
public:
	ParamCutoffLinkFlag() : ParamSwitchBase("Frq Lnk", "Off", "On", false) {}
	~ParamCutoffLinkFlag() override = default;
};

}  // namespace jx_lib
