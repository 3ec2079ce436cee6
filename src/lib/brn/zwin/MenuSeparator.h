/*
 * A menu entry that holds no entries and adds nothing to its base.
 */
#pragma once

#include "brn/zwin/MenuBase.h"

namespace brn::zwin
{

class MenuSeparator : public MenuBase
{
public:
	explicit MenuSeparator(MenuContainer* parent_ptr) : MenuBase(parent_ptr) {}
};

}  // namespace brn::zwin
