#pragma once

#include "jx_lib/ParamVoicePercentBase.h"

namespace jx_lib
{

// The resonance of the band filter, 0 to 1.
class ParamVoiceFiltReso : public ParamVoicePercentBase
{
public:
	ParamVoiceFiltReso() : ParamVoicePercentBase(" Flt Res", 0) {}
	~ParamVoiceFiltReso() override = default;
};

}  // namespace jx_lib
