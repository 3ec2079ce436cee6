/*
 * Draws children shifted by the layer's origin and, when the layer changes, marks an unbounded
 * area in its parents.
 */
#include "brn/zani/Layer.h"

#include "brn/zani/GraphicContext.h"

namespace brn::zani
{

Layer::Layer()
{
	set_no_bounding_box();
}

void Layer::display(GraphicContext& context)
{
	// Mark and translation both belong to the saved level, so restore removes them together.
	context.save();
	add_mark(context);
	context.translate(origin.x.get_cur_value(), origin.y.get_cur_value());
	display_children(context);
	context.restore();
}

void Layer::invalidate_all()
{
	if (! is_visible() && ! was_visible())
	{
		return;
	}
	if (_invalidate_whole_flag)
	{
		// An infinite area needs no walk through the children; a LayerClip above still cuts it to
		// its own rectangle.
		do_invalidate(zgeo::Rect::_infinity, zgeo::Margin::_zero);
	}
	else
	{
		invalidate_children();
	}
}

}  // namespace brn::zani
