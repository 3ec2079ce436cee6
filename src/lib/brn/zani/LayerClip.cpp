/*
 * Clips children to a keyframed rectangle, both when drawing and when passing on areas to redraw.
 * Either half of the rectangle changing updates the bounding box, which marks the old and new
 * places.
 */
#include "brn/zani/LayerClip.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zwin/GraphicContextInterface.h"

namespace brn::zani
{

LayerClip::LayerClip()
:	clip_origin(*this, &LayerClip::clip_rect_changed)
,	clip_size(*this, &LayerClip::clip_rect_changed)
{
}

zgeo::Rect LayerClip::get_clip_rect() const
{
	return zgeo::Rect(clip_origin.get_cur_value(), clip_size.get_cur_value());
}

void LayerClip::display(GraphicContext& context)
{
	context.save();
	add_mark(context);
	context.translate(origin.x.get_cur_value(), origin.y.get_cur_value());
	zgeo::Rect rect = get_clip_rect();
	// Maps the rectangle after the origin is applied, because the target tests and clips in its
	// own coordinates.
	context.apply(rect, false);
	zwin::GraphicContextInterface& target = context.get();
	if (target.get_clip_bounding_box().is_intersecting(rect))
	{
		// The clip lives in the target, not in the zani context, so it needs its own save and
		// restore.
		target.save_graphic_state();
		target.clip(rect);
		display_children(context);
		target.restore_graphic_state();
	}
	context.restore();
}

void LayerClip::invalidate(zgeo::Rect const& rect, zgeo::Margin const& margin)
{
	// Both rectangles are in this layer's coordinates; the origin is added later, in
	// do_invalidate. With a clip of 0 to 100 across, an area from 90 to 120 is cut to 90 to 100.
	const zgeo::Rect clipped = rect & get_clip_rect();
	// A margin must not grow an empty intersection back into view.
	if (! clipped.is_empty())
	{
		Primitive::invalidate(clipped, margin);
	}
}

void LayerClip::clip_rect_changed()
{
	set_bounding_box(get_clip_rect(), zgeo::Margin::_zero);
}

}  // namespace brn::zani
