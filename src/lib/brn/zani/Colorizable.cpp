/*
 * Holds a keyframed colour and redraws the primitive when it changes; derived classes can replace
 * that reaction through do_color_changed.
 */
#include "brn/zani/Colorizable.h"

namespace brn::zani
{

Colorizable::Colorizable()
:	color(*this, &Colorizable::color_changed)
{
}

void Colorizable::color_changed()
{
	do_color_changed();
}

void Colorizable::do_color_changed()
{
	invalidate_all();
}

}  // namespace brn::zani
