#pragma once

#include "pengui/Picture.h"

namespace pengui
{

// One frame of a control's picture strip; only present frames are drawn.
struct PicFrame
{
	Picture pic;
	bool present_flag = false;
};

}  // namespace pengui
