/*
 * Composes a name around a 0-based number shown one higher, with callbacks writing the prefix and
 * suffix.
 */
#include "mppi/params/ParamNumbered.h"

#include "mppi/params/compose_name.h"

#include <cstdio>

namespace mppi
{

void ParamNumbered::init(double default_val, int automation_level, int nbr)
{
	init_base(default_val, automation_level);
	_nbr = nbr;
}

void ParamNumbered::get_name(char* buf, long len) const
{
	char nbr_0[16];
	// Number 0 prints as "1"; before init, -1 prints as "0".
	std::snprintf(nbr_0, sizeof(nbr_0), "%ld", long(_nbr) + 1);
	compose_name(
		buf, len, nbr_0,
		[this] (char* b, long l) { do_get_name_prefix(b, l); },
		[this] (char* b, long l) { do_get_name(b, l); }
	);
}

}  // namespace mppi
