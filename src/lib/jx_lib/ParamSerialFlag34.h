#pragma once

#include "jx_lib/ParamSwitchBase.h"

namespace jx_lib
{

// Bands 3 and 4 side by side or in series.
class ParamSerialFlag34 : public ParamSwitchBase
{
public:
	ParamSerialFlag34() : ParamSwitchBase("Band 3-4", "//", "Serial", false) {}
	~ParamSerialFlag34() override = default;
};

}  // namespace jx_lib
