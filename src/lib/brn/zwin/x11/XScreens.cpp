#include "brn/zgeo/Rect.h"
// Xlib's plain macro names come after our headers.
#include "brn/zwin/x11/XScreens.h"

namespace brn::zwin
{

// Screens of one connection sit side by side, left to right.
std::vector<zgeo::Rect> XScreens::get_layout(XDisplay const& display)
{
	std::vector<zgeo::Rect> layout;
	::Display* const dpy = display.use_display();
	float x = 0;
	for (int index = 0; index < ScreenCount(dpy); ++index)
	{
		XWindowAttributes attr {};
		if (XGetWindowAttributes(dpy, RootWindow(dpy, index), &attr) != 0)
		{
			layout.emplace_back(x, 0.0f, float(attr.width), float(attr.height));
			x += float(attr.width);
		}
	}
	return layout;
}

}  // namespace brn::zwin
