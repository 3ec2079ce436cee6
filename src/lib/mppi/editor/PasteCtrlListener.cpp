/*
 * Turns the button's action into a paste on the target passed in.
 */
#include "mppi/editor/PasteCtrlListener.h"

#include "mppi/editor/CopyPasteInterface.h"

namespace mppi
{

void PasteCtrlListener::do_act(CopyPasteInterface& target)
{
	target.paste();
}

}  // namespace mppi
