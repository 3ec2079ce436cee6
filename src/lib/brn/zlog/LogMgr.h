#pragma once

#include "brn/sys/Mutex.h"
#include "brn/zlog/Debugger.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <pthread.h>

namespace brn::txt::out
{
class PrintInterface;
}

namespace brn::zlog
{

// The one log call of every library. Lays a line out as tab-separated fields and
// sends it to the target chosen at start: the log file, the system log, standard
// output or a host program's callback. Logging never throws.
class LogMgr
{
public:
	typedef Debugger::Level Level;
	typedef int (*CallbackFnc)(int cmd, void* record_ptr);

	enum Target
	{
		Target_NONE = -1,
		Target_FILE = 0,
		Target_SYSLOG,
		Target_PRINTF,
		Target_WIN32_DEBUGGER,
		Target_CALLBACK
	};

	enum Cmd
	{
		Cmd_WRITE = 1
	};

	// What the host-callback target hands over; lives on the sender's stack.
	struct CmdRecord
	{
		char const* _prefix;
		int32_t _level;
		char const* _msg;
		char const* _src;
		char const* _function;
		int32_t _line;
		int32_t _cache_flag;
	};

	class Config
	{
	public:
		Config() = default;

		bool _level_flag = true;
		bool _src_flag = true;
		bool _function_flag = true;
		bool _line_flag = true;
		bool _prefix_flag = true;
		bool _thread_indent_flag = false;
		int _thread_indent_width = 0;
	};

	static constexpr int PREFIX_LEN = 255;
	static constexpr long LINE_BUF_LEN = 1024;

	virtual ~LogMgr() = default;

	LogMgr(LogMgr const&) = delete;
	LogMgr& operator=(LogMgr const&) = delete;

	static LogMgr& use_instance();
	static void create_empty_if_not_existing();
	static void create_as_util(Config config);
	static void create_as_printf(Config config);
	static void create_as_win32_debugger(Config config);
	static void create_as_syslog(char const* ident);
	static void create_as_plugin(char const* name, CallbackFnc callback);
	static void create_as_util_library_logs(char const* dir, char const* file, Config config);
	static void set_scope_crop(char const* marker);
	static void indent(int delta);
	static void escape_slash(std::string& s);

	static int execute_command(int cmd, void* record_ptr);

	// Whether INFO and DEBUG lines are written (default on). Set at start,
	// like the target.
	static void set_verbose(bool flag);
	// File target: lines below ERROR wait in the writer's cache and go out
	// with the next error line, when the cache is full or when the file
	// closes, so a chatty start costs no write each (default off).
	static void set_buffered(bool flag);
	// Whether a line of this level goes anywhere; checked before formatting.
	static bool is_written(int level);

	void write(Level level, char const* msg, char const* src, char const* function, long line);
	void write_cache(Level level, char const* msg, char const* src, char const* function, long line);
	[[noreturn]] void write_dump_abort(Level level, char const* msg, char const* src, char const* function, long line);

	void write_str(txt::out::PrintInterface& out, bool newline, Level level, char const* msg, char const* src, char const* function, long line, char const* prefix);
	void write_util(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix);
	void write_util_cache(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix);
	void write_printf(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix);
	void write_syslog(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix);
	void write_win32_debugger(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix);

	int get_target() const { return _target; }
	Config const& get_config() const { return _config; }
	char const* get_prefix() const { return _prefix; }
	int get_indent() const { return _indent; }
	long get_scope_crop() const { return _scope_crop; }

	static char const* get_level_name(int level);

	// Forgets the instance, for tests that need a manager in its start state.
	static void force_destroy();

private:
	LogMgr() = default;

	static void set_target(int target, Config const* config_ptr);
	static void create_as_target(int target, Config const& config);
	void write_target(Level level, char const* msg, char const* src, char const* function, long line, bool cache_flag);
	void write_line_to_stdout(Level level, char const* msg, char const* src, char const* function, long line, char const* prefix);
	int find_thread_index();
	void set_prefix(char const* prefix);
	char const* crop_scope(char const* src) const;

	int _target = Target_NONE;
	Config _config;
	char _prefix[PREFIX_LEN + 1] = "main";
	int _indent = 0;
	long _scope_crop = 0;
	// What the crop was found from.
	std::string _scope_marker;
	CallbackFnc _callback = nullptr;
	sys::Mutex _mutex;
	int _thread_cnt = 0;
	std::map<pthread_t, int> _thread_map;
	bool _verbose_flag = true;
	bool _buffered_flag = false;

	static std::unique_ptr<LogMgr> _instance_aptr;
};

}  // namespace brn::zlog
