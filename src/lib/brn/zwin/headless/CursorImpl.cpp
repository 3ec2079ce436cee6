/*
 * Keeps a cursor's size and hot spot for the headless display and, if a desktop is active at
 * create, a native cursor beside them; set then makes both current.
 */
#include "brn/zwin/headless/CursorImpl.h"

#include "brn/zwin/Bitmap.h"
#include "brn/zwin/headless/HeadlessDisplay.h"
#include "brn/zwin/headless/NativeDesktop.h"

namespace brn::zwin
{

void CursorImpl::create(Bitmap const& bitmap, zgeo::Point const& hot_spot)
{
	_width = bitmap.get_width();
	_height = bitmap.get_height();
	_hot_spot = hot_spot;
	_created_flag = true;
	if (NativeDesktop* const desktop_ptr = NativeDesktop::get_active())
	{
		_native_aptr = desktop_ptr->create_cursor(bitmap, hot_spot);
	}
}

CursorImpl::~CursorImpl() = default;

void CursorImpl::set()
{
	if (_created_flag)
	{
		HeadlessDisplay::use_instance().set_cursor_name("custom", this);
	}
	// A native cursor from create is used only while some desktop is still active.
	if (_native_aptr && NativeDesktop::get_active() != nullptr)
	{
		_native_aptr->set();
	}
}

}  // namespace brn::zwin
