/*
 * Hands the menu tree to the implementation while it is marked as updating, then clears the root's
 * change state.
 */
#include "brn/zwin/MenuBar.h"

#include "brn/zwin/headless/MenuBarImpl.h"

namespace brn::zwin
{

void MenuBar::update()
{
	_root.begin_update();
	MenuBarImpl::use_instance().update(_root);
	_root.end_update();
	_root.synchronize();
}

}  // namespace brn::zwin
