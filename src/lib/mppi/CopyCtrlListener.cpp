#include "mppi/CopyCtrlListener.h"

#include "mppi/CopyPasteInterface.h"

namespace mppi
{

void CopyCtrlListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == EVENT_CLICK && _target_ptr != nullptr)
	{
		_target_ptr->copy();
	}
}

}  // namespace mppi
