/*
 * Passes a refresh to the registered callback, or answers 0 when none is set.
 */
#include "brn/zwin/DisplayLink.h"

namespace brn::zwin
{

int32_t DisplayLink::call(TimeStamp const& now, TimeStamp const& output_time)
{
	if (_fnc == nullptr)
	{
		return 0;
	}
	uint64_t flags_out = 0;
	return _fnc(*this, now, output_time, 0, flags_out, _context_ptr);
}

}  // namespace brn::zwin
