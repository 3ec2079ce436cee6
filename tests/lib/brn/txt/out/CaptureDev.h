#pragma once

#include "brn/txt/out/DevInterface.h"
#include "brn/txt/out/FmtInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace plx_test
{

// Records what an argument printer sends and how the front brackets it.
class CaptureDev : public brn::txt::out::DevInterface
{
public:
	void print_begin() override { ++_nbr_begin; }
	void print_char(char c) override { _text.push_back(c); }
	void print_end() override { ++_nbr_end; }

	std::string _text;
	int _nbr_begin = 0;
	int _nbr_end = 0;
};

// Prints one value with the given printer class under an option text.
template <class PRINTER, class T>
std::string print_with(char const* opts, T const& val, long p1 = 0, long p2 = 0, long p3 = 0, long p4 = 0)
{
	long const params[4] = { p1, p2, p3, p4 };
	brn::txt::out::FmtInfo fmt;
	EXPECT_EQ(0, fmt.parse_options(opts, long(std::strlen(opts)), params, 4)) << opts;
	CaptureDev dev;
	PRINTER printer(dev, fmt);
	printer.print(val);
	return dev._text;
}

// Runs a table of { options, value, expected text } rows through a printer.
template <class PRINTER, class CASE, size_t NBR>
void expect_cases(CASE const (&case_arr)[NBR])
{
	for (CASE const& c : case_arr)
	{
		EXPECT_EQ(c.expected, print_with<PRINTER>(c.opts, c.val)) << '"' << c.opts << "\" " << c.val;
	}
}

}  // namespace plx_test
