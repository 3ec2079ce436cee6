/*
 * Lowers both flags, so the caller can raise its requests afresh.
 */
#include "mppi/host/TimeInfo.h"

namespace mppi
{

void TimeInfo::clear()
{
	_unavailable_flag = false;
	_tempo_flag = false;
}

}  // namespace mppi
