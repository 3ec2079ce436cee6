#pragma once

#include "brn/util/Delegate.h"
#include "brn/zwin/MenuBar.h"
#include "brn/zwin/MenuEvent.h"
#include "brn/zwin/MenuItem.h"
#include "brn/zwin/MenuStdId.h"

namespace brn::zwin
{

// Binds a receiver's handler to the menu item with a standard role, for as
// long as the link lives. An item has one such handler, so the last binding
// wins; unbinding clears the item only while it still holds this link's
// binding, never one that another link made since.
class MenuStdIdLink
{
public:
	MenuStdIdLink() = default;
	MenuStdIdLink(MenuStdIdLink const& other) = delete;
	MenuStdIdLink& operator=(MenuStdIdLink const& other) = delete;
	virtual ~MenuStdIdLink();

	template <class T, void (T::*M)(MenuEvent&)>
	void bind(T& receiver, MenuStdId std_id);
	void unbind();
	MenuStdId get_std_id() const { return _std_id; }

private:
	void bind_delegate(util::Delegate const& delegate, MenuStdId std_id);

	MenuStdId _std_id = MenuStdId_NONE;
	util::Delegate _delegate;
};

template <class T, void (T::*M)(MenuEvent&)>
void MenuStdIdLink::bind(T& receiver, MenuStdId std_id)
{
	util::Delegate delegate;
	delegate.set<T, MenuEvent, M>(receiver);
	bind_delegate(delegate, std_id);
}

}  // namespace brn::zwin
