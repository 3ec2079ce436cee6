/*
 * Passes the copy action straight on to the given target.
 */
#include "mppi/CopyCtrlListener.h"

#include "mppi/CopyPasteInterface.h"

namespace mppi
{

void CopyCtrlListener::do_act(CopyPasteInterface& target)
{
	target.copy();
}

}  // namespace mppi
