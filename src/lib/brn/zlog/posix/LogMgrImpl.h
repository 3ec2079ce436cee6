#pragma once

#include <string>

namespace brn::zlog
{

// Platform services of the log manager: the system log and the log folder.
class LogMgrImpl
{
public:
	static constexpr size_t MAX_PATH_LEN = 4096;

	static void open_syslog(char const* ident);
	static void write_syslog(int priority, char const* prefix, char const* msg, char const* src, char const* function, int line);

	// One directory-creation call; an existing folder is not an error.
	static int make_log_dir(std::string const& dir_path);

	LogMgrImpl() = delete;
};

}  // namespace brn::zlog
