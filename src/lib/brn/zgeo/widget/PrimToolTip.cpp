/*
 * Sizes and draws a tool tip: a text label over a picture taken from the context's aspect stack. A
 * label change recomputes the bounding box from the text width, and display derives the same box
 * again to place the picture. Both must therefore build the text with the same font and size.
 */
#include "brn/zgeo/widget/PrimToolTip.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zani/PrimitiveHelper.h"
#include "brn/zgeo/Constants.h"
#include "brn/zgeo/widget/AspectWidget.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/LabelString.h"

#include <typeinfo>

namespace brn::zgeo
{

namespace
{

const zwin::Color LABEL_COLOR(0.5f, 0.f);

}  // namespace

PrimToolTip::PrimToolTip()
:	label(*this, &PrimToolTip::label_changed)
{
}

Rect PrimToolTip::compute_box(float label_width)
{
	// The width gains 34: a label 27 wide gives a box 61 wide, the least that is_sprung accepts,
	// while 26 gives 60 and the plain picture.
	return Rect(-10, -8, label_width + 34, 36);
}

AspectWidget* PrimToolTip::find_aspect(zani::GraphicContext& context)
{
	auto const& entries = context.use_aspect_stack().get_entries();
	for (auto it = entries.rbegin(); it != entries.rend(); ++it)
	{
		// The search runs from the last entry back. The exact type match is what makes the cast
		// from the stored pointer valid, so an entry under a derived type is passed over.
		if (it->_type_ptr != nullptr && *it->_type_ptr == typeid(AspectWidget))
		{
			return static_cast<AspectWidget*>(it->_value_ptr);
		}
	}
	return nullptr;
}

void PrimToolTip::label_changed()
{
	const zwin::LabelString text(Constants::_default_font_0, FONT_SIZE, label.get_cur_value(), LABEL_COLOR);
	set_bounding_box(compute_box(text.get_typographic_bounds()._size._width), Margin::_zero);
}

void PrimToolTip::display(zani::GraphicContext& context)
{
	zani::Primitive::Auto prim_auto(*this, context);
	zani::Opacifiable::Auto opacity_auto(*this, context);
	const zwin::LabelString text(Constants::_default_font_0, FONT_SIZE, label.get_cur_value(), LABEL_COLOR);
	const Rect box = compute_box(text.get_typographic_bounds()._size._width);
	// With no aspect on the stack the label is still drawn, without a picture.
	if (AspectWidget* const aspect_ptr = find_aspect(context))
	{
		if (is_sprung(box._size._width))
		{
			zani::PrimitiveHelper::display(context, aspect_ptr->_tool_tip_sprung, box, false, true);
		}
		else if (! aspect_ptr->_tool_tip_image.empty())
		{
			zani::PrimitiveHelper::display(context, aspect_ptr->_tool_tip_image, box, true);
		}
	}
	zani::PrimitiveHelper::display(context, text, Point(7, 12), 0);
}

}  // namespace brn::zgeo
