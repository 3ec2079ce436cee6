/*
 * Keeps the channel count as the size of the name list; a default pin has one channel.
 */
#include "mppi/host/PinProperty.h"

#include <cassert>

namespace mppi
{

PinProperty::PinProperty()
:	PinProperty(1)
{
}

PinProperty::PinProperty(int nbr_chn)
{
	set_nbr_chn(nbr_chn);
}

void PinProperty::set_nbr_chn(int nbr_chn)
{
	assert(nbr_chn >= 0);
	_chn_name_arr.resize(size_t(nbr_chn));
}

}  // namespace mppi
