#pragma once

namespace brn::zlog
{

class Debugger
{
public:
	// Severity of a log line. Values outside the list print as "OOPS".
	enum Level
	{
		Level_OOPS = 0,
		Level_PANIC,
		Level_ERROR,
		Level_WARNING,
		Level_INFO,
		Level_DEBUG,
		Level_ASSERT,

		Level_NBR_ELT
	};

	Debugger() = delete;
};

}  // namespace brn::zlog
