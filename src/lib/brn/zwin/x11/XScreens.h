#pragma once

#include "brn/zgeo/Rect.h"
#include "brn/zwin/x11/XDisplay.h"

#include <vector>

namespace brn::zwin
{

// The screens, from the root window of each screen of the connection.
class XScreens
{
public:
	XScreens() = delete;
	static std::vector<zgeo::Rect> get_layout(XDisplay const& display);
};

}  // namespace brn::zwin
