#pragma once

#include "brn/sys/ClockSource.h"
#include "brn/sys/ThreadMgr.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace plx_test
{

// A temporary folder for log files and a monotonic clock that only moves when
// told to, so the seconds written in front of each line are known.
class LogFileFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		_fake_ns.store(1000000000LL);
		brn::sys::ClockSource::set_reader(&read_fake);
	}

	void TearDown() override
	{
		brn::sys::ClockSource::set_reader(nullptr);
	}

	static void advance_clock(double sec)
	{
		_fake_ns.fetch_add(static_cast<int64_t>(sec * 1e9));
	}

	static std::string read_file(std::string const& path)
	{
		std::ifstream f(path, std::ios::binary);
		std::stringstream ss;
		ss << f.rdbuf();
		return ss.str();
	}

	static std::vector<std::string> split_lines(std::string const& text)
	{
		std::vector<std::string> lines;
		size_t start = 0;
		for (size_t pos = text.find('\n'); pos != std::string::npos; pos = text.find('\n', start))
		{
			lines.push_back(text.substr(start, pos - start));
			start = pos + 1;
		}
		EXPECT_EQ(start, text.size()) << "text does not end with a line feed";
		return lines;
	}

	// The writer's leading fields: ordinal, writing thread, seconds.
	static std::string head(long ord, char const* sec)
	{
		return std::to_string(ord) + "\t" + std::to_string(brn::sys::ThreadMgr::get_current_thread_id())
		     + "\t" + sec + "\t";
	}

	TempDir _dir;

private:
	static int64_t read_fake() { return _fake_ns.load(); }

	static inline std::atomic<int64_t> _fake_ns { 0 };
};

}  // namespace plx_test
