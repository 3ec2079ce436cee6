/*
 * Ties a delegate to the menu item with a given role and releases it again. The item is looked up
 * by role on both occasions, so the link keeps no pointer to it.
 */
#include "brn/zwin/MenuStdIdLink.h"

#include "brn/zlog/LogMsg.h"

namespace brn::zwin
{

namespace
{

// Equality by way of the ordering: neither delegate sorts before the other.
bool is_same(util::Delegate const& a, util::Delegate const& b)
{
	return !(a < b) && !(b < a);
}

}  // namespace

MenuStdIdLink::~MenuStdIdLink()
{
	try
	{
		unbind();
	}
	catch (...)
	{
		// A link going away must not throw.
	}
}

void MenuStdIdLink::bind_delegate(util::Delegate const& delegate, MenuStdId std_id)
{
	// The old binding goes first, so a role that is not found leaves the link unbound.
	unbind();
	MenuItem* item_ptr = MenuBar::use_instance().use_root().find_item_recursive(std_id);
	if (item_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "cannot find menu with std id %1%", int(std_id));
		return;
	}
	item_ptr->bind_std_id(delegate);
	_delegate = delegate;
	_std_id = std_id;
}

void MenuStdIdLink::unbind()
{
	if (_std_id == MenuStdId_NONE)
	{
		return;
	}
	MenuItem* item_ptr = MenuBar::use_instance().use_root().find_item_recursive(_std_id);
	if (item_ptr != nullptr && is_same(item_ptr->use_std_id_delegate(), _delegate))
	{
		item_ptr->unbind_std_id();
	}
	_delegate.reset();
	_std_id = MenuStdId_NONE;
}

}  // namespace brn::zwin
