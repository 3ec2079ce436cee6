/*
 * Sets the target's blend mode for the scope of one display and puts it back to normal afterwards.
 * Auto calls pre_display on entry, and its destructor reads the mode again to decide whether there
 * is anything to undo. The mode must therefore keep its value while an Auto is alive.
 */
#include "brn/zani/BlendModable.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zwin/GraphicContextInterface.h"

namespace brn::zani
{

BlendModable::BlendModable()
:	blend_mode(*this, &BlendModable::blend_mode_changed)
{
	blend_mode.mt_init(BlendMode_NORMAL);
}

void BlendModable::pre_display(GraphicContext& context)
{
	zwin::GraphicContextInterface& target = context.get();
	switch (blend_mode.get_cur_value())
	{
	case BlendMode_NORMAL:
		target.set_blend_mode_normal();
		break;
	case BlendMode_MULTIPLY:
		target.set_blend_mode_multiply();
		break;
	case BlendMode_SCREEN:
		target.set_blend_mode_screen();
		break;
	default:
		break;
	}
}

void BlendModable::blend_mode_changed()
{
	// The mode alters pixels but not the extent, so the current bounding box is enough.
	invalidate_all();
}

BlendModable::Auto::Auto(BlendModable& aspect, GraphicContext& context)
:	_aspect(aspect)
,	_context(context)
{
	_aspect.pre_display(_context);
}

BlendModable::Auto::~Auto()
{
	// Only a mode that pre_display applied is undone: an unknown one left
	// the target's mode alone.
	const BlendMode mode = _aspect.blend_mode.get_cur_value();
	// Normal needs no undoing, since the target is already in that mode.
	if (mode == BlendMode_MULTIPLY || mode == BlendMode_SCREEN)
	{
		_context.get().set_blend_mode_normal();
	}
}

}  // namespace brn::zani
