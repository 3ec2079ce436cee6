#pragma once

#include "brn/txt/out/ArgBase.h"

namespace brn::txt::out
{

// Prints one NUL-terminated string, cut and justified to the maximum length.
// Lengths count bytes: a UTF-8 sequence may be cut in the middle.
class ArgString : public ArgBase
{
public:
	ArgString(DevInterface& output, FmtInfo const& fmt);
	~ArgString() override = default;

	void print(char const* const& str_0);

	void evaluate_format_and_size(char const* str_0);
	void format_filler();
	void print_value();
	void print_string();
	void print_string_upper();
	void print_string_lower();

private:
	char const* _str_0 = nullptr;
	long _len = 0;
	long _start = 0;
	long _count = 0;
	long _fill_before = 0;
	long _fill_after = 0;
	char _fill_char_before = ' ';
	char _fill_char_after = ' ';
};

}  // namespace brn::txt::out
