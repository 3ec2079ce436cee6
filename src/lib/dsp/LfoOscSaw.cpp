/*
 * Maps the inherited phase linearly to the output: 0.75 gives 0.5.
 */
#include "dsp/LfoOscSaw.h"

namespace dsp
{

float LfoOscSaw::do_get_val() const
{
	return float(2 * _phase - 1);
}

}  // namespace dsp
