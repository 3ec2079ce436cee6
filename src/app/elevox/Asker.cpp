#include "elevox/Asker.h"

#include <cstdlib>
#include <limits>

namespace elevox
{

Asker::State Asker::find(uid_t& uid) noexcept
{
	char const* const text = std::getenv("PKEXEC_UID");
	if (text == nullptr)
	{
		return State_NONE;
	}
	char* end_ptr = nullptr;
	const unsigned long val = std::strtoul(text, &end_ptr, 10);
	// No sign, space or overflow taken: the text is the id or nothing.
	if (*text < '0' || *text > '9' || *end_ptr != '\0' || val >= std::numeric_limits<uid_t>::max())
	{
		return State_INVALID;
	}
	uid = uid_t(val);
	return State_KNOWN;
}

}  // namespace elevox
