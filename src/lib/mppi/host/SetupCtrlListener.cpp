/*
 * Passes custom event 0 on to display_menu(), provided a manager has been set.
 */
#include "mppi/host/SetupCtrlListener.h"

#include "mppi/host/SetupMgr.h"

namespace mppi
{

void SetupCtrlListener::send_custom_event(long id, void* /*data_ptr*/)
{
	if (id == 0 && use_setup_mgr() != nullptr)
	{
		use_setup_mgr()->display_menu();
	}
}

}  // namespace mppi
