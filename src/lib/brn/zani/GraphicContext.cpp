/*
 * Keeps the transform that primitives draw through, as a stack whose top state is the current one.
 * save and restore move the transform, aspect and mark stacks together, so their depths stay in
 * step. The other methods pass their work to the top state's transform.
 */
#include "brn/zani/GraphicContext.h"

namespace brn::zani
{

GraphicContext::GraphicContext(zwin::GraphicContextInterface& target)
:	_target(target)
,	_state_arr(1)
{
}

void GraphicContext::save()
{
	// The new top starts as a copy of the current state. The push may move the array, so a
	// reference from use_transform must not be kept across save.
	_state_arr.push_back(_state_arr.back());
	_aspect_stack.save();
	_mark_stack.save();
}

void GraphicContext::restore()
{
	// Returns before any of the three stacks is touched, so an extra restore cannot put them out
	// of step.
	if (_state_arr.size() <= 1)
	{
		return;
	}
	_state_arr.pop_back();
	_aspect_stack.restore();
	_mark_stack.restore();
}

void GraphicContext::translate(float x, float y)
{
	use_transform().translate(x, y);
}

// Hands back the former translation through old_x and old_y, for a later override_translate;
// Primitive::Auto relies on this pair instead of save and restore.
void GraphicContext::translate(float& old_x, float& old_y, float x, float y)
{
	use_transform().translate(old_x, old_y, x, y);
}

void GraphicContext::override_translate(float x, float y)
{
	use_transform().override_translate(x, y);
}

void GraphicContext::apply(zgeo::Point& p, bool round_flag) const
{
	get_transform().apply(p, round_flag);
}

void GraphicContext::apply(zgeo::Size& s, bool round_flag) const
{
	get_transform().apply(s, round_flag);
}

void GraphicContext::apply(zgeo::Rect& r, bool round_flag) const
{
	get_transform().apply(r, round_flag);
}

void GraphicContext::apply_inverse(zgeo::Point& p, bool round_flag) const
{
	get_transform().apply_inverse(p, round_flag);
}

void GraphicContext::apply_inverse(zgeo::Size& s, bool round_flag) const
{
	get_transform().apply_inverse(s, round_flag);
}

}  // namespace brn::zani
