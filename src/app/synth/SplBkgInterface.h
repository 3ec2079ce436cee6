#pragma once

#include "SplGuiBkgInterface.h"
#include "SplPathTweakerInterface.h"
#include "SplProcBkgInterface.h"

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
