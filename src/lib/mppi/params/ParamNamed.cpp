/*
 * Keeps a name from init and composes the full one on request, with callbacks writing the prefix
 * and suffix.
 */
#include "mppi/params/ParamNamed.h"

#include "mppi/params/compose_name.h"

namespace mppi
{

void ParamNamed::init(double default_val, int automation_level, const char* name)
{
	init_base(default_val, automation_level);
	// Copied, so name need not outlive the call.
	_name = name;
}

void ParamNamed::get_name(char* buf, long len) const
{
	compose_name(
		buf, len, _name.c_str(),
		[this] (char* b, long l) { do_get_name_prefix(b, l); },
		[this] (char* b, long l) { do_get_name(b, l); }
	);
}

}  // namespace mppi
