/*
 * Prints a normalized value through the bound parameter.
 */
#include "mppi/varnix/VarnixListenerBase.h"

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

void VarnixListenerBase::print_norm_val(char* buf, long len, double norm) const
{
	// Set first, so an unbound listener leaves a valid empty string.
	buf[0] = '\0';
	if (get_param_index() >= 0)
	{
		NormalizedParamInterface const& param = use_param();
		param.print_val(buf, len, param.denormalize_val(float(norm)));
	}
}

}  // namespace mppi
