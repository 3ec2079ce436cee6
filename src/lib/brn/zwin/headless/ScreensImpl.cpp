/*
 * Answers screen queries from the installed desktop, or from the headless display without one. An
 * empty desktop layout makes the main area fall back to the headless display, while get_layout()
 * passes it on as it is.
 */
#include "brn/zwin/headless/ScreensImpl.h"

#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/NativeDesktop.h"

namespace brn::zwin
{

zgeo::Rect ScreensImpl::get_main_screen_without_decorations()
{
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		std::vector<zgeo::Rect> const layout = desktop_ptr->get_layout();
		if (! layout.empty())
		{
			return layout.front();
		}
	}
	return HeadlessDisplay::use_instance().get_main_available();
}

std::vector<zgeo::Rect> ScreensImpl::get_layout()
{
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		return desktop_ptr->get_layout();
	}
	return HeadlessDisplay::use_instance().get_layout();
}

}  // namespace brn::zwin
