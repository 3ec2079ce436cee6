#include "brn/zlog/posix/LogMgrImpl.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <syslog.h>

namespace brn::zlog
{

namespace
{

// openlog() keeps the pointer it is given, so the text must outlive every call.
char g_syslog_ident [256];

bool is_absolute(char const* path)
{
	return path != nullptr && path[0] == '/';
}

int make_dir_chain(std::string const& path)
{
	// Each missing level of the state folder, owner-only as the XDG rules ask.
	for (size_t pos = path.find('/', 1); ; pos = path.find('/', pos + 1))
	{
		const std::string sub = path.substr(0, pos);
		if (::mkdir(sub.c_str(), 0700) != 0 && errno != EEXIST)
		{
			return -errno;
		}
		if (pos == std::string::npos)
		{
			return 0;
		}
	}
}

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

int LogMgrImpl::get_user_log_folder(std::string& path)
{
	char const* state_0 = std::getenv("XDG_STATE_HOME");
	if (is_absolute(state_0))
	{
		path = state_0;
	}
	else
	{
		char const* home_0 = std::getenv("HOME");
		if (! is_absolute(home_0))
		{
			return Err_NO_FOLDER;
		}
		path = home_0;
		path += "/.local/state";
	}
	if (path.size() >= MAX_PATH_LEN)
	{
		path.clear();
		return Err_PATH_TOO_LONG;
	}
	return 0;
}

int LogMgrImpl::make_log_dir(std::string const& logs_path, std::string const& dir_path)
{
	if (::mkdir(dir_path.c_str(), 0777) == 0 || errno == EEXIST)
	{
		return 0;
	}
	if (errno != ENOENT)
	{
		return -errno;
	}
	const int ret = make_dir_chain(logs_path);
	if (ret != 0)
	{
		return ret;
	}
	return (::mkdir(dir_path.c_str(), 0777) == 0 || errno == EEXIST) ? 0 : -errno;
}

}  // namespace brn::zlog
