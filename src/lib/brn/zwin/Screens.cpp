#include "brn/zwin/Screens.h"

#include "brn/zwin/headless/ScreensImpl.h"

namespace brn::zwin
{

Screens& Screens::use_instance()
{
	static Screens instance;
	return instance;
}

Screens::Screens()
:	_layout(ScreensImpl::get_layout())
{
}

}  // namespace brn::zwin
