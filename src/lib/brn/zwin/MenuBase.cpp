/*
 * Passes the updating query and the command notices up the parent chain; without a parent the
 * answer is false and notices are dropped.
 */
#include "brn/zwin/MenuBase.h"

#include "brn/zwin/MenuContainer.h"

namespace brn::zwin
{

bool MenuBase::is_updating() const
{
	return _parent_ptr != nullptr && _parent_ptr->is_updating();
}

void MenuBase::signal_pre()
{
	if (_parent_ptr != nullptr)
	{
		_parent_ptr->signal_pre();
	}
}

void MenuBase::signal_post()
{
	if (_parent_ptr != nullptr)
	{
		_parent_ptr->signal_post();
	}
}

}  // namespace brn::zwin
