/*
 * Tells which load states are final and writes a state's name, or its number when unknown, into a
 * caller's buffer.
 */
#include "basic/BkgLoadObjInterface.h"

#include "basic/str_fnc.h"

#include <string>

namespace basic
{

bool BkgLoadObjInterface::is_final_state(State state)
{
	return state == State_AVAILABLE || state == State_FAILED;
}

void BkgLoadObjInterface::print_state(char* buf, long max_len, State state)
{
	// The names must keep the enum's order, as the state's distance from State_INVALID is the
	// index.
	static char const* const name_list[] = { "INVALID", "MISSING", "LOADING", "AVAILABLE", "FAILED" };
	const long buf_len = max_len + 1;
	if (state >= State_INVALID && state <= State_FAILED)
	{
		strncpy_0(buf, name_list[state - State_INVALID], buf_len);
	}
	else
	{
		strncpy_0(buf, "Unknown state: ", buf_len);
		strncat_0(buf, std::to_string(static_cast<int32_t>(state)).c_str(), buf_len);
	}
}

}  // namespace basic
