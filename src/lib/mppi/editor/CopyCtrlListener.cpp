/*
 * Turns a click let through by the base into copy().
 */
#include "mppi/editor/CopyCtrlListener.h"

#include "mppi/editor/CopyPasteInterface.h"

namespace mppi
{

void CopyCtrlListener::do_act(CopyPasteInterface& target)
{
	target.copy();
}

}  // namespace mppi
