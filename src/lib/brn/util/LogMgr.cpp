/*
 * Numbers and time-stamps log lines, queues them in a ring cache and drains that cache into the
 * log file and the auxiliary stream. Both write paths store through write_cache_no_lock(); write()
 * then flushes at once, while write_cache() leaves the line for a later flush. The _no_lock
 * methods expect the caller to hold the mutex already, and the locking methods are built on them.
 * Opening a file first closes the one in use.
 */
#include "brn/util/LogMgr.h"

#include "brn/sys/CritSec.h"
#include "brn/sys/FreshFile.h"
#include "brn/sys/Mutex.h"
#include "brn/sys/ThreadMgr.h"
#include "brn/sys/TimerReliable.h"

namespace brn::util
{

// Declared in this order so the instance goes before the mutex at exit.
sys::Mutex LogMgr::_instance_mutex;
std::unique_ptr<LogMgr> LogMgr::_instance_ptr;

LogMgr::LogMgr(sys::Mutex& mutex)
:	_mutex(mutex)
,	_start_time(sys::TimerReliable::use_instance().get())
,	_cache(CACHE_SIZE)
{
}

LogMgr::~LogMgr()
{
	if (_file_ptr != nullptr)
	{
		try
		{
			sys::CritSec lock(_mutex, true);
			flush_no_lock();
		}
		catch (...)
		{
			// The lines still cached are lost; the file is closed all the same.
		}
		std::fclose(_file_ptr);
		_file_ptr = nullptr;
	}
}

LogMgr& LogMgr::use_instance()
{
	sys::CritSec lock(_instance_mutex, true);
	if (! _instance_ptr)
	{
		_instance_ptr = std::make_unique<LogMgr>(_instance_mutex);
	}
	return *_instance_ptr;
}

void LogMgr::force_destroy()
{
	// Takes no lock here, while the destructor locks the mutex itself if a file is open. No other
	// thread may be using the instance, and references from use_instance() end here.
	_instance_ptr.reset();
}

int LogMgr::open_file(char const* path)
{
	sys::CritSec lock(_mutex, true);
	// The old file is flushed and closed before the new one is opened, so a failed open leaves no
	// log file in use.
	close_file_no_lock();
	return start_file_no_lock(sys::FreshFile::open(path), path);
}

int LogMgr::take_file(std::FILE* file_ptr, char const* path)
{
	sys::CritSec lock(_mutex, true);
	close_file_no_lock();
	return start_file_no_lock(file_ptr, path);
}

int LogMgr::start_file_no_lock(std::FILE* file_ptr, char const* path)
{
	if (file_ptr == nullptr)
	{
		return -1;
	}
	_file_ptr = file_ptr;
	_filename = path;
	// Lines cached while no file was open are still queued and come out ahead of this one. It
	// takes a line number like any other.
	write_cache_no_lock("Log started", "", -1);
	flush_no_lock();
	return 0;
}

int LogMgr::close_file()
{
	sys::CritSec lock(_mutex, true);
	return close_file_no_lock();
}

int LogMgr::close_file_no_lock()
{
	close_file_no_guard_no_lock();
	_filename.clear();
	return 0;
}

int LogMgr::close_file_no_guard()
{
	if (_file_ptr != nullptr)
	{
		{
			sys::CritSec lock(_mutex, true);
			flush_no_lock();
		}
		std::fclose(_file_ptr);
		_file_ptr = nullptr;
	}
	return 0;
}

int LogMgr::close_file_no_guard_no_lock()
{
	if (_file_ptr != nullptr)
	{
		flush_no_lock();
		std::fclose(_file_ptr);
		_file_ptr = nullptr;
	}
	return 0;
}

void LogMgr::write(char const* msg, char const* scope, long line)
{
	sys::CritSec lock(_mutex, true);
	write_no_lock(msg, scope, line);
}

void LogMgr::write_cache(char const* msg, char const* scope, long line)
{
	sys::CritSec lock(_mutex, true);
	write_cache_no_lock(msg, scope, line);
}

void LogMgr::write_no_lock(char const* msg, char const* scope, long line)
{
	write_cache_no_lock(msg, scope, line);
	flush_no_lock();
}

void LogMgr::write_cache_no_lock(char const* msg, char const* scope, long line)
{
	// Makes room before the new line is stored, so caching a line can cost a file write when the
	// cache is full.
	if (_cache.is_full())
	{
		flush_no_lock();
	}
	// The count starts at 0, so with the limit of 1000000 the last line stored is number 999999;
	// later ones are dropped without notice.
	if (_line_cnt >= _line_limit)
	{
		return;
	}
	long len = 0;
	LogLine* slot_ptr = _cache.use_data_block_write(len);
	// A flush stopped by a failed write can leave no slot; the line is then dropped and uses up no
	// number.
	if (len < 1)
	{
		return;
	}
	const double now = sys::TimerReliable::use_instance().get();
	slot_ptr->set_log(_line_cnt, now - _start_time, msg, scope, line);
	if (_cache.get_nbr_free() > 0)
	{
		_cache.advance_write_pos(1);
	}
	++_line_cnt;
}

int LogMgr::flush()
{
	sys::CritSec lock(_mutex, true);
	return flush_no_lock();
}

int LogMgr::flush_no_lock()
{
	bool written_flag = false;
	while (! _cache.is_empty())
	{
		long len = 0;
		LogLine const* slot_ptr = _cache.use_data_block_read(len);
		if (_file_ptr != nullptr)
		{
			if (flush_line(_file_ptr, *slot_ptr, true) != 0)
			{
				// The read position has not moved, so this line stays cached for the next flush.
				break;
			}
			written_flag = true;
		}
		if (_aux_ptr != nullptr)
		{
			if (flush_line(_aux_ptr, *slot_ptr, false) != 0)
			{
				break;
			}
			written_flag = true;
		}
		// Also reached when neither stream is set: the lines are then discarded, and the loop
		// still ends.
		_cache.advance_read_pos(1);
	}
	if (written_flag)
	{
		if (_file_ptr != nullptr)
		{
			std::fflush(_file_ptr);
		}
		if (_aux_ptr != nullptr)
		{
			std::fflush(_aux_ptr);
		}
	}
	return 0;
}

int LogMgr::use_aux_stream(FILE* stream_ptr)
{
	sys::CritSec lock(_mutex, true);
	// Drains the cache under the old setting, so that the new stream does not receive lines cached
	// before it was attached.
	flush_no_lock();
	_aux_ptr = stream_ptr;
	return 0;
}

int LogMgr::stop_using_aux_stream()
{
	sys::CritSec lock(_mutex, true);
	flush_no_lock();
	// The stream is only let go, not closed; closing it is left to the caller.
	_aux_ptr = nullptr;
	return 0;
}

int LogMgr::flush_line(FILE* stream_ptr, LogLine const& line, bool full) const
{
	if (! full)
	{
		return (std::fprintf(stream_ptr, "%s\t\n", line.get_msg()) < 0) ? -1 : 0;
	}
	const long thread_id = sys::ThreadMgr::get_current_thread_id();
	if (   std::fprintf(stream_ptr, "%ld\t%ld\t%.3f\t", line.get_ord(), thread_id, line.get_date()) < 0
	    || std::fprintf(stream_ptr, "%s\t", line.get_msg()) < 0
	    || std::fputs(line.get_scope(), stream_ptr) < 0
	    || (line.get_line_nbr() > 0 && std::fprintf(stream_ptr, ", %ld", line.get_line_nbr()) < 0)
	    || std::fputc('\n', stream_ptr) == EOF)
	{
		return -1;
	}
	return 0;
}

}  // namespace brn::util
