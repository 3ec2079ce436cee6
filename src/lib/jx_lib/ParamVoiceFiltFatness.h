#pragma once

#include "jx_lib/ParamVoicePercentBase.h"

namespace jx_lib
{

// The fatness of the band filter, 0 to 1.
class ParamVoiceFiltFatness : public ParamVoicePercentBase
{
public:
	ParamVoiceFiltFatness() : ParamVoicePercentBase(" Flt Fat", 0) {}
	~ParamVoiceFiltFatness() override = default;
};

}  // namespace jx_lib
