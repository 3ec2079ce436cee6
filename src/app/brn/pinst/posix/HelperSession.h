#pragma once

#include "brn/pinst/posix/ProcessLauncher.h"

#include <string>
#include <vector>

#include <sys/types.h>

namespace brn::pinst
{

// The installer's end of one elevated elevox started for the whole run: a
// stream socket pair, one end the helper's standard input and output, over
// which each operation is one request (its fields, each ended by a NUL byte,
// then an empty field) answered by one status byte. Engine thread.
class HelperSession
{
public:
	explicit HelperSession(ProcessLauncher& launcher);
	~HelperSession();

	HelperSession(HelperSession const&) = delete;
	HelperSession& operator=(HelperSession const&) = delete;

	// 0 when the program runs, or the errno of a start that failed.
	int start(std::vector<std::string> const& argv);
	bool is_running() const { return _fd >= 0; }
	// True and the helper's status for the request (0, or 255 for a failed
	// or refused operation); false when the helper is gone.
	bool call(std::vector<std::string> const& fields, int& status);
	// Closes the channel and waits for the helper: 0 and how it ended, or
	// the errno of the wait.
	int end(int& wait_status);

private:
	bool send_all(std::string const& bytes);

	ProcessLauncher& _launcher;
	int _fd = -1;
	pid_t _pid = -1;
};

}  // namespace brn::pinst
