#pragma once

#include "brn/zlog/LogMgr.h"

#include <string>
#include <vector>

namespace plx_test
{

// Points the log manager at a callback that keeps every line it receives,
// for the life of the object; the manager is forgotten afterwards.
class LogCapture
{
public:
	struct Line
	{
		int level;
		std::string msg;
		std::string src;
		std::string function;
		int line;
		int cache_flag;
	};

	LogCapture()
	{
		_lines_ptr = &_lines;
		brn::zlog::LogMgr::force_destroy();
		brn::zlog::LogMgr::create_as_plugin("test", &LogCapture::receive);
	}

	~LogCapture()
	{
		brn::zlog::LogMgr::force_destroy();
		_lines_ptr = nullptr;
	}

	LogCapture(LogCapture const&) = delete;
	LogCapture& operator=(LogCapture const&) = delete;

	std::vector<Line> const& lines() const { return _lines; }
	void clear() { _lines.clear(); }

	std::vector<std::string> messages() const
	{
		std::vector<std::string> res;
		for (auto const& l : _lines)
		{
			res.push_back(l.msg);
		}
		return res;
	}

private:
	static int receive(int /*cmd*/, void* rec_ptr)
	{
		auto const& rec = *static_cast<brn::zlog::LogMgr::CmdRecord const*>(rec_ptr);
		if (_lines_ptr != nullptr)
		{
			auto str = [](char const* s) { return std::string((s != nullptr) ? s : ""); };
			_lines_ptr->push_back(Line {
				rec._level, str(rec._msg), str(rec._src), str(rec._function), rec._line, rec._cache_flag
			});
		}
		return 0;
	}

	std::vector<Line> _lines;
	static inline std::vector<Line>* _lines_ptr = nullptr;
};

}  // namespace plx_test
