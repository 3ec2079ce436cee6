/*
 * Compares the inherited phase with 0.5, which itself already gives -1.
 */
#include "dsp/LfoOscSquare.h"

namespace dsp
{

float LfoOscSquare::do_get_val() const
{
	return (_phase < 0.5) ? 1.0f : -1.0f;
}

}  // namespace dsp
