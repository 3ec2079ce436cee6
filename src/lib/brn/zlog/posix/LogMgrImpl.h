#pragma once

#include <string>

namespace brn::zlog
{

// Platform services of the log manager: the system log and the user's Logs folder.
class LogMgrImpl
{
public:
	static constexpr int Err_NO_FOLDER = -1;
	static constexpr int Err_PATH_TOO_LONG = -2;
	static constexpr size_t MAX_PATH_LEN = 4096;

	static void open_syslog(char const* ident);
	static void write_syslog(int priority, char const* prefix, char const* msg, char const* src, char const* function, int line);

	// The user's Logs folder of the special-folder table: $XDG_STATE_HOME, or
	// ~/.local/state when that is unset or not absolute. The folder is not
	// created. Stands in for the file-reference factory's user log folder.
	static int get_user_log_folder(std::string& path);

	// One directory-creation call; an existing folder is not an error. When the
	// Logs folder itself is missing (a fresh account) it is created first.
	static int make_log_dir(std::string const& logs_path, std::string const& dir_path);

	LogMgrImpl() = delete;
};

}  // namespace brn::zlog
