/*
 * Lays a scripture out in an area string bounded by the size, and draws it with its selection and
 * caret. A change of text or size refills the area and recomputes the bounding box; caret
 * positions and colours only ask for a repaint. The area is working storage, refilled from the
 * property before it is measured or drawn.
 */
#include "brn/zani/TextField.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zwin/AreaString.h"
#include "brn/zwin/Scripture.h"

#include <algorithm>

namespace brn::zani
{

template class TypeScripture<TextField>;
template class TypeInt<TextField>;
template class TypeColor<TextField>;

TextField::TextField()
:	scripture(*this, &TextField::scripture_changed)
,	anchor_pos(*this, &TextField::caret_position_changed)
,	caret_pos(*this, &TextField::caret_position_changed)
,	caret_color(*this, &TextField::caret_color_changed)
,	selection_color(*this, &TextField::selection_color_changed)
,	_area_aptr(std::make_unique<zwin::AreaString>())
{
}

TextField::~TextField() = default;

void TextField::scripture_changed()
{
	update_bbox();
	// Asked for explicitly, because a different text may well have the same box.
	invalidate_all();
}

void TextField::caret_position_changed()
{
	invalidate_all();
}

void TextField::caret_color_changed()
{
	invalidate_all();
}

void TextField::selection_color_changed()
{
	invalidate_all();
}

void TextField::do_size_changed()
{
	// The bounds come first: update_bbox measures the text as laid out within them.
	_area_aptr->set_bounds(size.get_cur_value());
	update_bbox();
}

void TextField::refill_area()
{
	zwin::AreaString& area = *_area_aptr;
	area.begin_edit();
	zwin::Scripture& text = area.use_scripture();
	text = scripture.get_cur_value();
	// The assignment puts the property's own fonts back into the area, so they are converted after
	// each refill, inside the edit.
	text.convert_fonts();
	area.end_edit();
}

void TextField::update_bbox()
{
	refill_area();
	const zgeo::Size s = size.get_cur_value();
	// Text may reach past the size, and a short text may not fill it, so the box covers both: a
	// size of 100 x 20 and text from (-2, -3) to (90, 18) give (-2, -3) to (100, 20).
	const zgeo::Rect box = _area_aptr->get_image_bounds() | zgeo::Rect(zgeo::Point::_zero, s);
	set_bounding_box(box, zgeo::Margin::_zero);
}

void TextField::display(GraphicContext& context)
{
	Primitive::Auto prim_auto(*this, context);
	// Positions below 0 would wrap: a widget keeps them within the text.
	const unsigned long anchor = static_cast<unsigned long>(std::max(anchor_pos.get_cur_value(), 0));
	const unsigned long caret = static_cast<unsigned long>(std::max(caret_pos.get_cur_value(), 0));
	const zwin::Color caret_c = caret_color.get_cur_value();
	const zwin::Color selection_c = selection_color.get_cur_value();
	refill_area();
	PrimitiveHelper::display(context, *_area_aptr, zgeo::Point::_zero, anchor, caret, caret_c, selection_c);
}

}  // namespace brn::zani
