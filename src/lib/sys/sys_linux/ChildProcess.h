#pragma once

#include <string>
#include <vector>

namespace sys
{

// A dialog program run from an argument vector (never a shell): its
// standard output is collected while the editor windows keep being served
// (ModalPump); a closed editor ends the program and counts as cancelled.
class ChildProcess
{
public:
	enum Status : int
	{
		Status_EXITED = 0,  // the exit code is set
		Status_NOT_RUN,     // not found, or not startable
		Status_KILLED,      // ended by a signal
		Status_CANCELLED    // its editor closed; the program was ended
	};

	// At most this much of the output is kept; a path is far shorter.
	static constexpr size_t MAX_OUTPUT = 64 * 1024;

	// arg_arr[0] is the program, looked up in PATH.
	Status run(std::vector<std::string> const& arg_arr);

	int get_exit_code() const { return _exit_code; }
	std::string const& get_output() const { return _output; }

	// The full path of an executable program named name in PATH, or empty.
	static std::string find_in_path(std::string const& name);

private:
	Status wait_for(int pid, int fd);

	int _exit_code = -1;
	std::string _output;
};

}  // namespace sys
