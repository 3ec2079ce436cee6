#pragma once

#include "basic/str_fnc.h"

namespace mppi
{

// Writes prefix, middle text and suffix one after the other into the len bytes
// of buf, stopping as soon as they are used up. The two writers get the room
// that is left, terminator included.
template <class P, class S>
void compose_name(char* buf, long len, const char* middle_0, P const& write_prefix, S const& write_suffix)
{
	if (len < 1)
	{
		return;
	}
	// A writer that leaves nothing must still leave a text to measure.
	buf[0] = '\0';
	write_prefix(buf, len);
	if (basic::str_jump_to_end(buf, len))
	{
		return;
	}
	basic::strncpy_0(buf, middle_0, len);
	if (basic::str_jump_to_end(buf, len))
	{
		return;
	}
	buf[0] = '\0';
	write_suffix(buf, len);
}

}  // namespace mppi
