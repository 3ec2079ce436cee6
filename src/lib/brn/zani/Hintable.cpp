/*
 * Holds the keyframed hinting flag and redraws the primitive when it changes.
 */
#include "brn/zani/Hintable.h"

namespace brn::zani
{

Hintable::Hintable()
:	hinted_flag(*this, &Hintable::hinted_flag_changed)
{
}

void Hintable::hinted_flag_changed()
{
	invalidate_all();
}

}  // namespace brn::zani
