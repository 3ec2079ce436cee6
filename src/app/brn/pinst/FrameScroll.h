#pragma once

#include "brn/zwin/EventDispatcherStandard.h"
#include "brn/zwin/Frame.h"

namespace brn::pinst
{

class BundleScroll;

// The input of a scroll view: the mouse wheel over it scrolls the content.
// GUI thread.
class FrameScroll
:	public zwin::Frame
{
public:
	explicit FrameScroll(BundleScroll& scroll_view);
	~FrameScroll() override = default;

	void mouse_wheel_moved(zwin::Event& event);

private:
	BundleScroll& _scroll_view;
	zwin::EventDispatcherStandard<FrameScroll> _dispatcher;
};

}  // namespace brn::pinst
