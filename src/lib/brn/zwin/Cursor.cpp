/*
 * Wraps a CursorImpl, a complete type here, so that unique_ptr can delete it in the destructor.
 */
#include "brn/zwin/Cursor.h"

#include "brn/zwin/headless/CursorImpl.h"

namespace brn::zwin
{

Cursor::Cursor(Bitmap const& bitmap, zgeo::Point const& hot_spot)
:	_impl_aptr(std::make_unique<CursorImpl>())
{
	_impl_aptr->create(bitmap, hot_spot);
}

Cursor::~Cursor() = default;

void Cursor::set()
{
	_impl_aptr->set();
}

}  // namespace brn::zwin
