/*
 * Turns wheel events of the pointer pass into scroll requests on the BundleScroll, which must
 * outlive this frame, and blocks them so that they scroll nothing else.
 */
#include "brn/pinst/FrameScroll.h"

#include "brn/pinst/BundleScroll.h"

namespace brn::pinst
{

FrameScroll::FrameScroll(BundleScroll& scroll_view)
:	Frame("FrameScroll")
,	_scroll_view(scroll_view)
,	_dispatcher(*this)
{
	_dispatcher._mouse.set_wheel(zwin::Event::Pass_POINTER, &FrameScroll::mouse_wheel_moved);
	add(_dispatcher);
}

void FrameScroll::mouse_wheel_moved(zwin::Event& event)
{
	zgeo::Point const& delta = event.get_mouse()._wheel_delta.get();
	_scroll_view.req_move_content(zgeo::Size(delta._x, delta._y));
	event.block();
}

}  // namespace brn::pinst
