#pragma once

#include "brn/zgeo/Rect.h"

#include <vector>

namespace brn::zwin
{

// The displays of the headless desktop.
class ScreensImpl
{
public:
	ScreensImpl() = delete;

	// The main display's area available to windows, in screen pixels.
	static zgeo::Rect get_main_screen_without_decorations();
	// Global bounds of every active display, in the system's order.
	static std::vector<zgeo::Rect> get_layout();
};

}  // namespace brn::zwin
