#pragma once

#include "jx_lib/ParamVoicePercentBase.h"

namespace jx_lib
{

// The density of the band distortion, 0 to 1.
class ParamVoiceDistDensity : public ParamVoicePercentBase
{
public:
	ParamVoiceDistDensity() : ParamVoicePercentBase(" Dist Fat", 0) {}
	~ParamVoiceDistDensity() override = default;
};

}  // namespace jx_lib
