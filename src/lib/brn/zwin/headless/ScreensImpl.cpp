#include "brn/zwin/headless/ScreensImpl.h"

#include "brn/zwin/headless/HeadlessDisplay.h"

namespace brn::zwin
{

zgeo::Rect ScreensImpl::get_main_screen_without_decorations()
{
	return HeadlessDisplay::use_instance().get_main_available();
}

std::vector<zgeo::Rect> ScreensImpl::get_layout()
{
	return HeadlessDisplay::use_instance().get_layout();
}

}  // namespace brn::zwin
