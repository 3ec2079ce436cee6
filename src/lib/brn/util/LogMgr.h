#pragma once

#include "brn/mem/LockFreeRingFifo.h"
#include "brn/util/LogLine.h"

#include <cstdio>
#include <memory>
#include <string>

namespace brn::sys
{
class Mutex;
}

namespace brn::util
{

// Writes numbered, time-stamped log lines into one text file per process, with
// an optional second stream that receives the bare messages. Lines pass through
// a 64-slot cache so a caller may cache a line cheaply and have it written out
// later. All public operations but the _no_lock ones and force_destroy() hold
// the one mutex for their whole work, so lines reach the file whole and in order.
class LogMgr
{
public:
	static constexpr long LINE_LIMIT = 1000000;
	static constexpr long CACHE_SIZE = 64;

	explicit LogMgr(sys::Mutex& mutex);
	virtual ~LogMgr();

	LogMgr(LogMgr const&) = delete;
	LogMgr& operator=(LogMgr const&) = delete;

	static LogMgr& use_instance();
	static void force_destroy();

	int open_file(char const* path);
	// Takes over a file the caller opened for writing, named path, as
	// open_file takes the one it opens; null is an open that failed.
	int take_file(std::FILE* file_ptr, char const* path);
	int close_file();
	int close_file_no_lock();
	int close_file_no_guard();
	int close_file_no_guard_no_lock();

	void write(char const* msg, char const* scope, long line);
	void write_cache(char const* msg, char const* scope, long line);
	void write_no_lock(char const* msg, char const* scope, long line);
	void write_cache_no_lock(char const* msg, char const* scope, long line);

	int flush();
	int flush_no_lock();
	int use_aux_stream(FILE* stream_ptr);
	int stop_using_aux_stream();
	bool needs_flush() const { return _cache.is_full(); }
	std::string const& get_filename() const { return _filename; }

	int flush_line(FILE* stream_ptr, LogLine const& line, bool full) const;

private:
	int start_file_no_lock(std::FILE* file_ptr, char const* path);

	sys::Mutex& _mutex;
	double _start_time;
	long _line_limit = LINE_LIMIT;
	long _line_cnt = 0;
	mem::LockFreeRingFifo<LogLine> _cache;
	FILE* _file_ptr = nullptr;
	std::string _filename;
	FILE* _aux_ptr = nullptr;

	static sys::Mutex _instance_mutex;
	static std::unique_ptr<LogMgr> _instance_ptr;
};

}  // namespace brn::util
