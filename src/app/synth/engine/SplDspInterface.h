#pragma once

#include "synth/engine/SplBkgProcInterface.h"
#include "synth/engine/SplGuiProcInterface.h"

// The audio-side sample store as the background part and the editor see it.
class SplDspInterface
:	public SplBkgProcInterface
,	public SplGuiProcInterface
{
public:
	~SplDspInterface() override = default;
};
