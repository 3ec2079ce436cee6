#pragma once

#include <cstdint>

namespace brn::zwin
{

// The standard role of a menu item, through which frames bind their handlers.
enum MenuStdId : int32_t
{
	MenuStdId_NONE = 0,
	MenuStdId_COPY = 3,
	MenuStdId_CUT = 4,
	MenuStdId_PASTE = 5,
	MenuStdId_SELECT_ALL = 6
};

}  // namespace brn::zwin
