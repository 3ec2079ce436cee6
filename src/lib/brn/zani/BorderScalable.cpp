/*
 * Holds a keyframed flag for border scaling, set to true at construction; a change redraws the
 * whole primitive.
 */
#include "brn/zani/BorderScalable.h"

namespace brn::zani
{

BorderScalable::BorderScalable()
:	scale_border_flag(*this, &BorderScalable::scale_border_flag_changed)
{
	scale_border_flag.mt_init(true);
}

void BorderScalable::scale_border_flag_changed()
{
	invalidate_all();
}

}  // namespace brn::zani
