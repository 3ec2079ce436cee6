#pragma once

#include <atomic>
#include <string>

namespace brn::zlog
{

// Platform services of the log manager: the system log and the log folder.
class LogMgrImpl
{
public:
	static constexpr size_t MAX_PATH_LEN = 4096;

	// Receives one finished system-log entry; tests replace the system's.
	typedef void (*SyslogFnc)(int priority, char const* text);

	static void open_syslog(char const* ident);
	static void write_syslog(int priority, char const* prefix, char const* msg, char const* src, char const* function, int line);
	static void set_syslog_receiver(SyslogFnc fnc);

	// One directory-creation call; an existing folder is not an error.
	static int make_log_dir(std::string const& dir_path);

	LogMgrImpl() = delete;

private:
	static std::atomic<SyslogFnc> _syslog_receiver;
};

}  // namespace brn::zlog
