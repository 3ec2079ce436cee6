#pragma once

#include "brn/util/Delegate.h"
#include "brn/zwin/MenuContainer.h"

namespace brn::zwin
{

// The top of the menu tree: its entries are the menus of the bar.
class MenuRoot : public MenuContainer
{
public:
	MenuRoot() : MenuContainer(nullptr) {}

	void begin_update() { _updating_flag = true; }
	void end_update() { _updating_flag = false; }
	bool is_updating() const override { return _updating_flag; }
	void signal_pre() override { _pre_delegate.signal(); }
	void signal_post() override { _post_delegate.signal(); }

	// Called before and after every menu command.
	util::Delegate _pre_delegate;
	util::Delegate _post_delegate;

private:
	bool _updating_flag = false;
};

}  // namespace brn::zwin
