#pragma once

#include "brn/txt/out/PrintNa.h"
#include "brn/zlog/Debugger.h"

#include <exception>

namespace brn::zlog
{

// Formats a log message with numbered placeholders into a stack buffer and
// hands it to LogMgr. Never throws: a format that cannot be produced (bad
// placeholder, missing argument, a value the formatter refuses such as NaN)
// is logged as a plain fallback line carrying the format text instead.
// Use it through BRN_ZLOG(level, format, args...).
class LogMsg
{
public:
	static constexpr long BUF_LEN = 1023;
	// Call sites give the formatter eight arguments, padding with zeros, so
	// every format with up to eight placeholders completes.
	static constexpr int NBR_ARGS = 8;

	template <typename... Args>
	static void write(Debugger::Level level, char const* src, char const* function, long line, char const* format, Args const&... args) noexcept;

	static void write_fallback(Debugger::Level level, char const* src, char const* function, long line, char const* format, char const* reason) noexcept;
	static void write_msg(Debugger::Level level, char const* msg, char const* src, char const* function, long line) noexcept;
	// Whether a line of this level goes anywhere: a dropped line is never formatted.
	static bool is_written(Debugger::Level level) noexcept;

	LogMsg() = delete;

private:
	// Tells whether the formatter produced the whole text.
	class Printer : public txt::out::PrintNa
	{
	public:
		Printer(char* buf_ptr, long capacity) : PrintNa(buf_ptr, capacity) {}
		void print_end() override { PrintNa::print_end(); _done_flag = true; }
		bool is_done() const { return _done_flag; }
	private:
		bool _done_flag = false;
	};
};

template <typename... Args>
void LogMsg::write(Debugger::Level level, char const* src, char const* function, long line, char const* format, Args const&... args) noexcept
{
	static_assert(sizeof...(Args) <= 64, "Too many arguments for the formatter.");
	if (! is_written(level))
	{
		return;
	}
	if (format == nullptr)
	{
		write_fallback(level, src, function, line, "", "no format");
		return;
	}
	char buf [BUF_LEN + 1];
	buf [0] = '\0';
	try
	{
		Printer out(buf, BUF_LEN);
		out.print(format);
		(out.arg(args), ...);
		for (int k = static_cast<int>(sizeof...(Args)); k < NBR_ARGS; ++k)
		{
			out.arg(0);
		}
		if (! out.is_done())
		{
			write_fallback(level, src, function, line, format, "bad format");
			return;
		}
	}
	catch (std::exception const& e)
	{
		write_fallback(level, src, function, line, format, e.what());
		return;
	}
	catch (...)
	{
		write_fallback(level, src, function, line, format, "unknown error");
		return;
	}
	write_msg(level, buf, src, function, line);
}

}  // namespace brn::zlog

#define BRN_ZLOG_SRC __FILE__ ", " __DATE__

#define BRN_ZLOG(level, ...) \
	::brn::zlog::LogMsg::write((level), BRN_ZLOG_SRC, __PRETTY_FUNCTION__, __LINE__, __VA_ARGS__)
