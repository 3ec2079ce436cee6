/*
 * Turns a change of the size into a bounding box starting at zero, through a virtual step that
 * derived classes can replace.
 */
#include "brn/zani/Sizable.h"

namespace brn::zani
{

Sizable::Sizable()
:	size(*this, &Sizable::size_changed)
{
}

void Sizable::size_changed()
{
	do_size_changed();
}

void Sizable::do_size_changed()
{
	const zgeo::Rect rect(zgeo::Point::_zero, size.get_cur_value());
	set_bounding_box(rect.standardize(), zgeo::Margin::_zero);
}

}  // namespace brn::zani
