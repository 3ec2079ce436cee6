#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace plx_test
{

// Runs body in a process of its own (a death test's), which may read
// pictures that the rest of the test program must not see: resources once
// read stay for the process's life. body answers "" or what went wrong.
inline void expect_in_own_process(std::function<std::string ()> const& body)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT({
		std::string const err = body();
		std::fprintf(stderr, "%s\n", err.empty() ? "child passed" : err.c_str());
		std::_Exit(err.empty() ? 0 : 1);
	}, ::testing::ExitedWithCode(0), "child passed");
}

}  // namespace plx_test
