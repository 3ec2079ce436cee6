#pragma once

#include "jx_lib/ParamSwitchBase.h"

namespace jx_lib
{

// The band pairs side by side or in series.
class ParamSerialFlagGlobal : public ParamSwitchBase
{
public:
	ParamSerialFlagGlobal() : ParamSwitchBase("Band 12-34", "//", "Serial", false) {}
	~ParamSerialFlagGlobal() override = default;
};

}  // namespace jx_lib
