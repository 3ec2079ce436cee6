#include "brn/zlog/LogMsg.h"

#include "brn/zlog/LogMgr.h"

#include <cstdio>

namespace brn::zlog
{

void LogMsg::write_fallback(Debugger::Level level, char const* src, char const* function, long line, char const* format, char const* reason) noexcept
{
	char buf [BUF_LEN + 1];
	std::snprintf(
		buf, sizeof(buf), "Unformatted log message (%s): %s",
		(reason != nullptr) ? reason : "", (format != nullptr) ? format : ""
	);
	write_msg(level, buf, src, function, line);
}

void LogMsg::write_msg(Debugger::Level level, char const* msg, char const* src, char const* function, long line) noexcept
{
	try
	{
		LogMgr::use_instance().write(level, msg, src, function, line);
	}
	catch (...)
	{
		// Logging must not take its caller down.
	}
}

bool LogMsg::is_written(Debugger::Level level) noexcept
{
	try
	{
		return LogMgr::is_written(level);
	}
	catch (...)
	{
		// A manager that cannot be had writes nothing.
		return false;
	}
}

}  // namespace brn::zlog
