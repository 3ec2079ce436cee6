#pragma once

#include <initializer_list>
#include <string>

namespace brn::sys
{

// Log lines of the file services: the message is formatted with numbered
// placeholders ("%1%") into a 1023-character buffer, then written through the
// log manager. Never throws. Call it through brn_sys_FileLog_WRITE, which
// passes the caller's source, function and line.
class FileLog
{
public:
	enum Level
	{
		Level_ERROR = 2,
		Level_WARNING = 3,
		Level_INFO = 4
	};

	// One argument of a message: a text or an integer.
	class Arg
	{
	public:
		Arg(std::string const& s) : _str_flag(true), _str(s) {}
		Arg(char const* s) : _str_flag(true), _str(s != nullptr ? s : "") {}
		Arg(int v) : _int(v) {}
		Arg(long v) : _int(v) {}
		Arg(long long v) : _int(v) {}
		Arg(unsigned int v) : _int(v) {}

		bool _str_flag = false;
		std::string _str;
		long long _int = 0;
	};

	static constexpr int MAX_NBR_ARGS = 8;

	static void write(Level level, char const* format, std::initializer_list<Arg> args, char const* src, char const* function, long line);

	FileLog() = delete;
};

}  // namespace brn::sys

#define brn_sys_FileLog_WRITE(level, format, ...) \
	::brn::sys::FileLog::write ((level), (format), { __VA_ARGS__ }, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__)
