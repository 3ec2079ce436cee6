#pragma once

#include "synth/engine/SplGuiBkgInterface.h"
#include "synth/engine/SplPathTweakerInterface.h"
#include "synth/engine/SplProcBkgInterface.h"

// The background part's sample faces, for the editor, the audio-side store and
// the loading objects.
class SplBkgInterface
:	public SplGuiBkgInterface
,	public SplProcBkgInterface
,	public SplPathTweakerInterface
{
public:
	~SplBkgInterface() override = default;
};
