/*
 * Sends log lines to one process-wide target: a file, the system log, standard output or a
 * callback. The create functions pick the target, making the manager if there is none, and a later
 * call for another target switches the same object. A written line passes the verbosity filter and
 * the source path crop, then goes to the writer of the current target. In callback mode it is
 * packed into a record, which execute_command can unpack and write to the target of the manager on
 * its side.
 */
#include "brn/zlog/LogMgr.h"

#include "brn/sys/CritSec.h"
#include "brn/sys/FileRefFactory.h"
#include "brn/sys/ThreadMgr.h"
#include "brn/txt/out/PrintNa.h"
#include "brn/util/LogMgr.h"
#include "brn/sys/posix/OsErr.h"
#include "brn/zlog/posix/LogMgrImpl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <syslog.h>

namespace brn::zlog
{

std::unique_ptr<LogMgr> LogMgr::_instance_aptr;

namespace
{

// Indexed by level, so the order must follow the enum. Entry 0 also serves for values outside it.
char const* const LEVEL_NAME_ARR [Debugger::Level_NBR_ELT] = {
	"OOPS", "PANIC", "ERROR", "WARNING", "INFO", "DEBUG", "ASSERT"
};

// System-log priority of each level; -1: not sent.
const int LEVEL_PRIO_ARR [Debugger::Level_NBR_ELT] = {
	-1, LOG_EMERG, LOG_ERR, LOG_WARNING, LOG_INFO, LOG_DEBUG, LOG_DEBUG
};

// Building a std::string from null, or copying from it with strncpy, is undefined, so null text
// becomes empty.
char const* non_null(char const* s)
{
	return (s != nullptr) ? s : "";
}

// Just past the first marker in path, or null. A path named from the top of
// the checkout ("src/lib/..." for "/src/lib/") holds the marker at its start.
char const* skip_past_marker(char const* path, std::string const& marker)
{
	if (marker.empty())
	{
		return nullptr;
	}
	// Tries the marker without its leading slash at the start of the path. With "/src/lib/" the 8
	// characters "src/lib/" are compared, so "src/lib/brn/a.cpp" yields "brn/a.cpp".
	if (marker.size() > 1 && marker.front() == '/' && std::strncmp(path, marker.c_str() + 1, marker.size() - 1) == 0)
	{
		return path + marker.size() - 1;
	}
	char const* const found_ptr = std::strstr(path, marker.c_str());
	return (found_ptr != nullptr) ? found_ptr + marker.size() : nullptr;
}

}  // namespace

LogMgr& LogMgr::use_instance()
{
	// The first use without a create call falls back to the file target with a default
	// configuration.
	if (! _instance_aptr)
	{
		create_as_util(Config());
	}
	if (! _instance_aptr)
	{
		// The manager could not be made: lines go nowhere rather than crash.
		static LogMgr mute_mgr;
		return mute_mgr;
	}
	return *_instance_aptr;
}

void LogMgr::create_empty_if_not_existing()
{
	try
	{
		if (! _instance_aptr)
		{
			_instance_aptr.reset(new LogMgr);
		}
	}
	catch (...)
	{
		// No manager: the creating call changes nothing.
	}
}

void LogMgr::set_target(int target, Config const* config_ptr)
{
	create_empty_if_not_existing();
	if (_instance_aptr)
	{
		_instance_aptr->_target = target;
		// A null configuration leaves the present one in force, which is how the system log and
		// callback targets are set.
		if (config_ptr != nullptr)
		{
			_instance_aptr->_config = *config_ptr;
		}
	}
}

void LogMgr::create_as_util(Config config)
{
	create_as_target(Target_FILE, config);
}

void LogMgr::create_as_printf(Config config)
{
	create_as_target(Target_PRINTF, config);
}

void LogMgr::create_as_win32_debugger(Config config)
{
	create_as_target(Target_WIN32_DEBUGGER, config);
}

// A second call for the same target keeps the configuration of the first.
void LogMgr::create_as_target(int target, Config const& config)
{
	// Another target does switch, and replaces the configuration. Indent, thread numbers and crop
	// stay, as the object is the same.
	if (_instance_aptr && _instance_aptr->_target == target)
	{
		return;
	}
	set_target(target, &config);
	if (_instance_aptr)
	{
		_instance_aptr->set_prefix("main");
	}
}

void LogMgr::create_as_syslog(char const* ident)
{
	if (_instance_aptr && _instance_aptr->_target == Target_SYSLOG)
	{
		return;
	}
	set_target(Target_SYSLOG, nullptr);
	if (_instance_aptr)
	{
		_instance_aptr->set_prefix("main");
		LogMgrImpl::open_syslog(ident);
	}
}

void LogMgr::create_as_plugin(char const* name, CallbackFnc callback)
{
	// A second call keeps the name and callback of the first.
	if (_instance_aptr && _instance_aptr->_target == Target_CALLBACK)
	{
		return;
	}
	set_target(Target_CALLBACK, nullptr);
	if (_instance_aptr)
	{
		_instance_aptr->set_prefix(name);
		_instance_aptr->_callback = callback;
	}
}

void LogMgr::create_as_util_library_logs(char const* dir, char const* file, Config config)
{
	// Done before the folder lookup, so the early returns below still leave a manager set to the
	// file target.
	create_as_util(config);

	// The Logs folder of the file services' special-folder table.
	std::string logs_path;
	try
	{
		const sys::FileRefSPtr logs_ref = sys::FileRefFactory::get_user_log();
		if (! logs_ref)
		{
			std::printf("FSFindFolder kUserDomain/kLogsFolderType failed with error %d", int(sys::OsErr::Code_NOT_FOUND));
			return;
		}
		logs_path = logs_ref->to_utf8_path();
	}
	catch (...)
	{
		std::printf("FSRefMakePath failed with error %d", int(sys::OsErr::Code_NOT_FOUND));
		return;
	}
	if (logs_path.size() >= LogMgrImpl::MAX_PATH_LEN)
	{
		std::printf("FSRefMakePath failed with error %d", int(sys::OsErr::Code_BAD_NAME));
		return;
	}

	try
	{
		const std::string dir_path = logs_path + "/" + non_null(dir);
		LogMgrImpl::make_log_dir(dir_path);
		const std::string file_path = dir_path + "/" + non_null(file);
		util::LogMgr::use_instance().open_file(file_path.c_str());
	}
	catch (...)
	{
		// Without a file the lines are dropped, as for any failed open.
	}
}

void LogMgr::set_scope_crop(char const* marker)
{
	if (marker == nullptr)
	{
		return;
	}
	create_empty_if_not_existing();
	if (_instance_aptr)
	{
		// This source's own path is the sample the crop length is measured on. For
		// "/work/src/lib/brn/zlog/LogMgr.cpp" and the marker "/src/lib/" it is 5 + 9 = 14. If the
		// path lacks the marker, the earlier crop and marker stay.
		char const* const own_path = __FILE__;
		const std::string marker_str = marker;
		char const* const past_ptr = skip_past_marker(own_path, marker_str);
		if (past_ptr != nullptr)
		{
			_instance_aptr->_scope_crop = static_cast<long>(past_ptr - own_path);
			_instance_aptr->_scope_marker = marker_str;
		}
	}
}

// One build may name its sources from different folders, relative or
// absolute (objects from a compiler cache against objects compiled here): a
// source that holds the marker loses everything up to it, wherever it sits.
char const* LogMgr::crop_scope(char const* src) const
{
	// The marker is tried first, and the fixed length serves sources that do not hold it.
	char const* const past_ptr = skip_past_marker(src, _scope_marker);
	if (past_ptr != nullptr)
	{
		return past_ptr;
	}
	// A crop longer than the source leaves nothing of it.
	const size_t crop = static_cast<size_t>(_scope_crop);
	// strnlen looks at no more than crop characters, so the pointer never passes the terminator.
	// With a crop of 14, "main.cpp" has 8 characters and gives an empty string.
	return (::strnlen(src, crop) < crop) ? "" : src + crop;
}

void LogMgr::indent(int delta)
{
	// The change is relative, so a caller that indents by 2 goes back with -2. A total below zero
	// prints as no indent.
	use_instance()._indent += delta;
}

void LogMgr::escape_slash(std::string& s)
{
	// Doubles each slash: "a/b" becomes "a//b". The search resumes 2 further on, past both the
	// inserted slash and the old one, or it would find the same slash forever.
	for (size_t pos = s.find('/'); pos != std::string::npos; pos = s.find('/', pos + 2))
	{
		s.insert(pos, 1, '/');
	}
}

void LogMgr::set_verbose(bool flag)
{
	create_empty_if_not_existing();
	if (_instance_aptr)
	{
		_instance_aptr->_verbose_flag = flag;
	}
}

void LogMgr::set_buffered(bool flag)
{
	create_empty_if_not_existing();
	if (_instance_aptr)
	{
		_instance_aptr->_buffered_flag = flag;
	}
}

bool LogMgr::is_written(int level)
{
	// Must test the same levels as write_target. True means that verbosity does not stop the line;
	// the target may still drop it.
	if (level == Debugger::Level_INFO || level == Debugger::Level_DEBUG)
	{
		return use_instance()._verbose_flag;
	}
	return true;
}

void LogMgr::force_destroy()
{
	// References obtained from use_instance end here. The next use makes a new manager with
	// default settings.
	_instance_aptr.reset();
}

char const* LogMgr::get_level_name(int level)
{
	return (level >= 0 && level < Debugger::Level_NBR_ELT) ? LEVEL_NAME_ARR [level] : LEVEL_NAME_ARR [0];
}

void LogMgr::write(Level level, char const* msg, char const* src, char const* function, long line)
{
	write_target(level, msg, src, function, line, false);
}

void LogMgr::write_cache(Level level, char const* msg, char const* src, char const* function, long line)
{
	write_target(level, msg, src, function, line, true);
}

void LogMgr::write_dump_abort(Level level, char const* msg, char const* src, char const* function, long line)
{
	// The abort does not depend on the filter: an INFO line may be dropped, but the process still
	// ends. std::abort runs no destructors, so nothing can be written after it.
	write_target(level, msg, src, function, line, false);
	sys::ThreadMgr::sleep(1.0);
	std::abort();
}

void LogMgr::write_target(Level level, char const* msg, char const* src, char const* function, long line, bool cache_flag)
{
	if (! _verbose_flag && (level == Debugger::Level_INFO || level == Debugger::Level_DEBUG))
	{
		return;
	}
	try
	{
		// The crop reads src with string functions that do not accept null.
		src = non_null(src);
		if (_scope_crop > 0)
		{
			src = crop_scope(src);
		}

		switch (_target)
		{
		case Target_FILE:
			// An error line takes the lines cached before it out with it, in order.
			if (cache_flag || (_buffered_flag && level >= Debugger::Level_WARNING && level <= Debugger::Level_DEBUG))
			{
				// With buffering on, WARNING, INFO and DEBUG come here, while OOPS, PANIC, ERROR
				// and ASSERT are written directly. The cache flag sends a line of any level here.
				write_util_cache(level, msg, src, function, line, _prefix);
			}
			else
			{
				write_util(level, msg, src, function, line, _prefix);
			}
			break;
		case Target_SYSLOG:
			write_syslog(level, msg, src, function, line, _prefix);
			break;
		case Target_PRINTF:
			write_printf(level, msg, src, function, line, _prefix);
			break;
		case Target_CALLBACK:
			if (_callback != nullptr)
			{
				// The record is a local, so the callback must copy what it wants to keep. Its
				// source path is already cropped.
				CmdRecord rec {
					_prefix, static_cast<int32_t>(level), msg, src, function,
					static_cast<int32_t>(line), cache_flag ? 1 : 0
				};
				_callback(Cmd_WRITE, &rec);
			}
			break;
		// The Windows debugger and no-target cases end here and write nothing.
		default:
			break;
		}
	}
	catch (...)
	{
		// A log call never takes its caller down.
	}
}

void LogMgr::write_str(txt::out::PrintInterface& out, bool newline, Level level, char const* msg, char const* src, char const* function, long line, char const* prefix)
{
	out.print("");
	if (_config._thread_indent_flag)
	{
		// The first thread to log has index 0 and no indent; index 2 with a width of 4 gives 8
		// spaces. The common indent is added to this.
		const long nbr_spaces = static_cast<long>(find_thread_index()) * _config._thread_indent_width;
		for (long k = 0; k < nbr_spaces; ++k)
		{
			out.cat(" ");
		}
	}
	for (int k = 0; k < _indent; ++k)
	{
		out.cat(" ");
	}
	if (_config._prefix_flag)
	{
		out.cat("%1%\t").arg(prefix);
	}
	if (_config._level_flag)
	{
		out.cat("%1%\t").arg(get_level_name(level));
	}
	// The message is the one field that no flag can switch off. Each field ends in a tab, the last
	// one included.
	out.cat("%1%\t").arg(msg);
	if (_config._src_flag)
	{
		out.cat("%1%\t").arg(src);
	}
	if (_config._function_flag)
	{
		out.cat("%1%\t").arg(function);
	}
	if (_config._line_flag)
	{
		out.cat("%1%\t").arg(line);
	}
	if (newline)
	{
		out.cat("\n");
	}
}

void LogMgr::write_util(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix)
{
	char buf [LINE_BUF_LEN];
	txt::out::PrintNa out(buf, LINE_BUF_LEN - 1);
	write_str(out, false, level, msg, src, function, line, prefix);
	util::LogMgr::use_instance().write(buf, "", -1);
}

void LogMgr::write_util_cache(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix)
{
	char buf [LINE_BUF_LEN];
	txt::out::PrintNa out(buf, LINE_BUF_LEN - 1);
	write_str(out, false, level, msg, src, function, line, prefix);
	util::LogMgr::use_instance().write_cache(buf, "", -1);
}

void LogMgr::write_printf(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix)
{
	char buf [LINE_BUF_LEN];
	txt::out::PrintNa out(buf, LINE_BUF_LEN - 1);
	write_str(out, true, level, msg, src, function, line, prefix);
	// The line goes in as an argument, so percent signs in a message are not taken for format
	// codes.
	std::printf("%s", buf);
}

void LogMgr::write_syslog(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix)
{
	// The range is tested before the table is read. Fields are passed on separately, so the indent
	// and the field flags have no effect on this target.
	if (level < 0 || level >= Debugger::Level_NBR_ELT || LEVEL_PRIO_ARR [level] < 0)
	{
		return;
	}
	LogMgrImpl::write_syslog(
		LEVEL_PRIO_ARR [level], non_null(prefix), non_null(msg), non_null(src), non_null(function),
		static_cast<int>(line)
	);
}

void LogMgr::write_win32_debugger(Level /*level*/, char const* /*msg*/, char const* /*src*/, char const* /*function*/, long /*line*/, char const* /*prefix*/)
{
	// No such debugger on this platform.
}

int LogMgr::execute_command(int cmd, void* record_ptr)
{
	// Answers -1 for an unknown command or a null record and -2 for an unknown target. Otherwise
	// it gives 0, even after an exception, or the callback's own result.
	if (cmd != Cmd_WRITE || record_ptr == nullptr)
	{
		return -1;
	}
	try
	{
		LogMgr& mgr = use_instance();
		CmdRecord const& rec = *static_cast<CmdRecord const*>(record_ptr);
		const Level level = static_cast<Level>(rec._level);
		switch (mgr._target)
		{
		case Target_FILE:
			// The record's flag alone decides here; neither verbosity nor this manager's buffering
			// is consulted.
			if (rec._cache_flag != 0)
			{
				mgr.write_util_cache(level, rec._msg, rec._src, rec._function, rec._line, rec._prefix);
			}
			else
			{
				mgr.write_util(level, rec._msg, rec._src, rec._function, rec._line, rec._prefix);
			}
			break;
		case Target_SYSLOG:
			mgr.write_syslog(level, rec._msg, rec._src, rec._function, rec._line, rec._prefix);
			break;
		case Target_PRINTF:
			mgr.write_printf(level, rec._msg, rec._src, rec._function, rec._line, rec._prefix);
			break;
		case Target_WIN32_DEBUGGER:
		case Target_NONE:
			break;
		case Target_CALLBACK:
			// Hands the same record on unchanged, so managers can be chained.
			return (mgr._callback != nullptr) ? mgr._callback(Cmd_WRITE, record_ptr) : 0;
		default:
			return -2;
		}
	}
	catch (...)
	{
		// The host's log call never throws back into the plug-in.
	}
	return 0;
}

int LogMgr::find_thread_index()
{
	// The map and the counter are shared by the threads that log, so lookup and insertion happen
	// under one lock.
	sys::CritSec lock(_mutex, true);
	const pthread_t self = pthread_self();
	auto it = _thread_map.find(self);
	if (it == _thread_map.end())
	{
		// Numbers follow the order of first use and are never removed. The system may reuse the id
		// of a finished thread, and the new thread then takes over the old number.
		it = _thread_map.emplace(self, _thread_cnt).first;
		++_thread_cnt;
	}
	return it->second;
}

void LogMgr::set_prefix(char const* prefix)
{
	std::strncpy(_prefix, non_null(prefix), PREFIX_LEN);
	// strncpy writes no terminator when the text has PREFIX_LEN characters or more, so it is set
	// here and a longer prefix is cut.
	_prefix [PREFIX_LEN] = '\0';
}

}  // namespace brn::zlog
