/*
 * Adds a keyframed opacity that counts towards visibility and sets the target's alpha during a
 * display. The visibility tests override those of Primitive, so its invalidation methods take
 * opacity into account too.
 */
#include "brn/zani/Opacifiable.h"

#include "brn/zani/GraphicContext.h"
#include "brn/zwin/GraphicContextInterface.h"

namespace brn::zani
{

Opacifiable::Opacifiable()
:	opacity(*this, &Opacifiable::opacity_changed)
{
	opacity.mt_init(1.f);
}

bool Opacifiable::is_visible()
{
	return Primitive::is_visible() && opacity.get_cur_value() > VISIBLE_THRESHOLD;
}

bool Opacifiable::was_visible()
{
	// Lets a fade from 0.5 to 0 still mark its area, so the last image is erased.
	return Primitive::was_visible() && opacity.get_was_value() > VISIBLE_THRESHOLD;
}

void Opacifiable::opacity_changed()
{
	do_opacity_changed();
}

void Opacifiable::do_opacity_changed()
{
	invalidate_all();
}

Opacifiable::Auto::Auto(Opacifiable& aspect, GraphicContext& context)
:	_aspect(aspect)
,	_context(context)
{
	_context.get().set_alpha(_aspect.opacity.get_cur_value());
}

Opacifiable::Auto::~Auto()
{
	// Resets to 1, not to the former alpha, so nested scopes do not combine.
	_context.get().set_alpha(1.f);
}

}  // namespace brn::zani
