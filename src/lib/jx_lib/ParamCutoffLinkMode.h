#pragma once

#include "jx_lib/ParamSwitchBase.h"

namespace jx_lib
{

// How linked band filter frequencies follow each other.
class ParamCutoffLinkMode : public ParamSwitchBase
{
public:
	ParamCutoffLinkMode() : ParamSwitchBase("Frq Lnk Mode", "Harmonic", "Linear", true) {}
	~ParamCutoffLinkMode() override = default;
};

}  // namespace jx_lib
