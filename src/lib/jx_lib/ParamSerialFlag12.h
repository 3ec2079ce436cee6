#pragma once

#include "jx_lib/ParamSwitchBase.h"

namespace jx_lib
{

// Bands 1 and 2 side by side or in series.
class ParamSerialFlag12 : public ParamSwitchBase
{
public:
	ParamSerialFlag12() : ParamSwitchBase("Band 1-2", "//", "Serial", false) {}
	~ParamSerialFlag12() override = default;
};

}  // namespace jx_lib
