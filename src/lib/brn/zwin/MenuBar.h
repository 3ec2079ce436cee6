#pragma once

#include "brn/util/SingletonBase.h"
#include "brn/zwin/MenuRoot.h"

namespace brn::zwin
{

// The application's menus. Changes to the tree show after update(). GUI
// thread only.
class MenuBar : public util::SingletonBase<MenuBar>
{
public:
	MenuRoot& use_root() { return _root; }
	void update();

private:
	MenuRoot _root;
};

}  // namespace brn::zwin
