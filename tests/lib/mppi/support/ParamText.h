#pragma once

#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/NotifiedInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plx_test
{

// Counts the notifications it gets.
class NotifyCounter : public mppi::NotifiedInterface
{
public:
	void notify(mppi::NotifierInterface&) override { ++_nbr; }
	int _nbr = 0;
};

inline std::string name_of(mppi::NormalizedParamInterface const& p)
{
	char buf[256];
	p.get_name(buf, sizeof(buf));
	return buf;
}

// The value as printed into len characters; fails when more are written.
inline std::string print_of(mppi::NormalizedParamInterface& p, double val, long len = 64)
{
	p.set_val(val);
	std::vector<char> buf(size_t(len) + 4, 'X');
	p.print_val(buf.data(), len);
	EXPECT_EQ('X', buf[size_t(len)]) << "written past the buffer";
	return buf.data();
}

}  // namespace plx_test
