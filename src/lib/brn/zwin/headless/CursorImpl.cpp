#include "brn/zwin/headless/CursorImpl.h"

#include "brn/zwin/Bitmap.h"
#include "brn/zwin/headless/HeadlessDisplay.h"

namespace brn::zwin
{

void CursorImpl::create(Bitmap const& bitmap, zgeo::Point const& hot_spot)
{
	_width = bitmap.get_width();
	_height = bitmap.get_height();
	_hot_spot = hot_spot;
	_created_flag = true;
}

void CursorImpl::set()
{
	if (_created_flag)
	{
		HeadlessDisplay::use_instance().set_cursor_name("custom", this);
	}
}

}  // namespace brn::zwin
