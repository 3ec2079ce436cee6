#pragma once

#include <sys/types.h>

namespace elevox
{

// The user who asked for the rights: pkexec names them in PKEXEC_UID. Run
// without pkexec, the caller is whoever started the helper.
class Asker
{
public:
	enum State
	{
		State_NONE = 0,
		State_KNOWN,
		// Set but not a user id: nobody is trusted on its word.
		State_INVALID
	};

	static State find(uid_t& uid) noexcept;

	Asker() = delete;
};

}  // namespace elevox
