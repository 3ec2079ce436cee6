#include "brn/sys/posix/FileLog.h"

#include <cstdio>

namespace brn::sys
{

namespace
{

constexpr long buf_len = 1023;

// Stand-in until the log manager and formatter are available: "%N%" is replaced
// by argument N, the line goes to standard output.
void format_msg(char (&buf)[buf_len + 1], char const* format, std::initializer_list<FileLog::Arg> args)
{
	std::string txt;
	for (char const* c = format; *c != '\0'; ++c)
	{
		if (*c == '%' && c[1] >= '1' && c[1] <= '8' && c[2] == '%')
		{
			const size_t index = static_cast<size_t>(c[1] - '1');
			if (index < args.size())
			{
				FileLog::Arg const& a = *(args.begin() + index);
				txt += a._str_flag ? a._str : std::to_string(a._int);
			}
			c += 2;
		}
		else
		{
			txt += *c;
		}
	}
	std::snprintf(buf, sizeof(buf), "%s", txt.c_str());
}

}  // namespace

void FileLog::write(Level level, char const* format, std::initializer_list<Arg> args, char const* src, char const* function, long line)
{
	try
	{
		char buf[buf_len + 1];
		format_msg(buf, format, args);
		static char const* const level_names[] = { "OOPS", "PANIC", "ERROR", "WARNING", "INFO" };
		std::printf("main\t%s\t%s\t%s\t%s\t%ld\t\n", level_names[level], buf, src, function, line);
	}
	catch (...)
	{
		// A log call never takes its caller down.
	}
}

}  // namespace brn::sys
