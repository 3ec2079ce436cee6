#include "brn/zlog/posix/LogMgrImpl.h"

#include <cerrno>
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

void LogMgrImpl::write_syslog(int priority, char const* prefix, char const* msg, char const* src, char const* function, int line)
{
	::syslog(priority, "%s %s %s %s %d", prefix, msg, src, function, line);
}

int LogMgrImpl::make_log_dir(std::string const& dir_path)
{
	return (::mkdir(dir_path.c_str(), 0777) == 0 || errno == EEXIST) ? 0 : -errno;
}

}  // namespace brn::zlog
