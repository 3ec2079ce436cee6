#pragma once

#include "brn/zwin/Frame.h"

namespace brn::zgeo
{

// The frame that closes a widget tree's pop-up menu; none is made here.
class FrameWidgetMenuClose
:	public zwin::Frame
{
public:
	FrameWidgetMenuClose() : Frame("FrameWidgetMenuClose") {}
	~FrameWidgetMenuClose() override = default;
};

}  // namespace brn::zgeo
