#pragma once

#include "jx_lib/ParamVoicePercentBase.h"

namespace jx_lib
{

// The level of the band distortion, 0 to 1.
class ParamVoiceDistLvl : public ParamVoicePercentBase
{
public:
	ParamVoiceDistLvl() : ParamVoicePercentBase(" Dist Lvl", 5) {}
	~ParamVoiceDistLvl() override = default;
};

}  // namespace jx_lib
