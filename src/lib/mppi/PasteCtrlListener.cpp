#include "mppi/PasteCtrlListener.h"

#include "mppi/CopyPasteInterface.h"

namespace mppi
{

void PasteCtrlListener::send_custom_event(long code, void* /*data_ptr*/)
{
	if (code == EVENT_CLICK && _target_ptr != nullptr)
	{
		_target_ptr->paste();
	}
}

}  // namespace mppi
