/*
 * Filters custom events so that do_act runs only with a target.
 */
#include "mppi/editor/CopyPasteListenerBase.h"

namespace mppi
{

void CopyPasteListenerBase::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == EVENT_CLICK && _target_ptr != nullptr)
	{
		do_act(*_target_ptr);
	}
}

}  // namespace mppi
