/*
 * Folds the inherited phase about mid-cycle, so 0.25 and 0.75 both give 0.
 */
#include "dsp/LfoOscTriangle.h"

#include <cmath>

namespace dsp
{

float LfoOscTriangle::do_get_val() const
{
	return std::fabs(float(4 * _phase - 2)) - 1;
}

}  // namespace dsp
