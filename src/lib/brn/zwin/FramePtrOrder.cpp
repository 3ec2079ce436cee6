/*
 * Changes a child slot's pointer and presence flag together, so they always agree.
 */
#include "brn/zwin/FramePtrOrder.h"

namespace brn::zwin
{

void FramePtrOrder::set_frame(Frame& frame)
{
	_frame_ptr = &frame;
	_present_flag = true;
}

void FramePtrOrder::remove()
{
	_frame_ptr = nullptr;
	_present_flag = false;
}

}  // namespace brn::zwin
