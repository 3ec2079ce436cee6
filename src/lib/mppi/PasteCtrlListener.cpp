/*
 * Carries out the paste action by calling the target's paste().
 */
#include "mppi/PasteCtrlListener.h"

#include "mppi/CopyPasteInterface.h"

namespace mppi
{

void PasteCtrlListener::do_act(CopyPasteInterface& target)
{
	target.paste();
}

}  // namespace mppi
