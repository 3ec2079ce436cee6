/*
 * Helpers for tests of file code: they route the log to standard output for capture, and write,
 * read and look up files past the code under test.
 */
#pragma once

#include "brn/zlog/LogMgr.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace file_test
{

// Log lines go to standard output, where a test can read them.
class LogToStdout
{
public:
	LogToStdout()
	{
		// A log manager may be left from an earlier test, so it goes first.
		brn::zlog::LogMgr::force_destroy();
		brn::zlog::LogMgr::create_as_printf(brn::zlog::LogMgr::Config());
	}
	~LogToStdout() { brn::zlog::LogMgr::force_destroy(); }

	void begin() { ::testing::internal::CaptureStdout(); }
	std::string end() { std::fflush(stdout); return ::testing::internal::GetCapturedStdout(); }
};

inline void write_file(std::string const& path, std::string const& content)
{
	std::ofstream f(path, std::ios::binary);
	f << content;
}

inline std::string read_file(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline bool exists(std::string const& path)
{
	struct stat st {};
	// lstat does not follow links, so a broken link counts as existing.
	return ::lstat(path.c_str(), &st) == 0;
}

inline bool is_dir(std::string const& path)
{
	struct stat st {};
	// A link to a folder gives false.
	return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

inline std::string real(std::string const& path)
{
	char buf[4096];
	return (::realpath(path.c_str(), buf) != nullptr) ? std::string(buf) : std::string();
}

inline int count_lines_with(std::string const& text, std::string const& needle)
{
	int nbr = 0;
	// Steps on by one character, so it counts hits, not lines, overlapping ones too: "aa" in "aaa"
	// gives 2.
	for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1))
	{
		++nbr;
	}
	return nbr;
}

}  // namespace file_test
