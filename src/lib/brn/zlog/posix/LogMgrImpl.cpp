/*
 * Writes log entries to the system log, or to a replacement receiver when one is installed, and
 * creates the log folder. The receiver pointer is atomic and read once per entry, so it can be
 * exchanged while other threads are logging.
 */
#include "brn/zlog/posix/LogMgrImpl.h"

#include "brn/zlog/LogMgr.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <syslog.h>

namespace brn::zlog
{

namespace
{

// openlog() keeps the pointer it is given, so the text must outlive every call.
char g_syslog_ident [256];

}  // namespace

void LogMgrImpl::open_syslog(char const* ident)
{
	std::strncpy(g_syslog_ident, (ident != nullptr) ? ident : "", sizeof(g_syslog_ident) - 1);
	g_syslog_ident [sizeof(g_syslog_ident) - 1] = '\0';
	::openlog(g_syslog_ident, LOG_PID | LOG_NDELAY, LOG_USER);
	::setlogmask(LOG_UPTO(LOG_DEBUG));
}

std::atomic<LogMgrImpl::SyslogFnc> LogMgrImpl::_syslog_receiver { nullptr };

void LogMgrImpl::write_syslog(int priority, char const* prefix, char const* msg, char const* src, char const* function, int line)
{
	const SyslogFnc fnc = _syslog_receiver.load(std::memory_order_acquire);
	if (fnc == nullptr)
	{
		::syslog(priority, "%s %s %s %s %d", prefix, msg, src, function, line);
		return;
	}
	char text [LogMgr::LINE_BUF_LEN];
	// An entry longer than the buffer is cut, so a receiver gets at most 1023 characters plus the
	// terminator.
	std::snprintf(text, sizeof(text), "%s %s %s %s %d", prefix, msg, src, function, line);
	fnc(priority, text);
}

void LogMgrImpl::set_syslog_receiver(SyslogFnc fnc)
{
	_syslog_receiver.store(fnc, std::memory_order_release);
}

int LogMgrImpl::make_log_dir(std::string const& dir_path)
{
	// errno means something only after mkdir has failed, so the result is tested first. Other
	// failures come back negated, for example -ENOENT for a missing parent.
	return (::mkdir(dir_path.c_str(), 0777) == 0 || errno == EEXIST) ? 0 : -errno;
}

}  // namespace brn::zlog
