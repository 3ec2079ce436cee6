#pragma once

#include <string>

#include <sys/types.h>

namespace plx_test
{

// A process of another user that, until stopped, swaps a folder of the
// home for a link to target and back, as fast as it can. It works on the
// home folder held open, so it needs no way into the test's folders.
class LinkSwapper
{
public:
	LinkSwapper(std::string const& home, std::string const& name, std::string const& target, uid_t user);
	~LinkSwapper();
	LinkSwapper(LinkSwapper const&) = delete;
	LinkSwapper& operator=(LinkSwapper const&) = delete;

	// Ends the child and leaves the folder under its name, the link gone.
	void stop();

private:
	const std::string _name;
	const std::string _aside;
	const std::string _target;
	int _home_fd = -1;
	pid_t _pid = -1;
};

}  // namespace plx_test
