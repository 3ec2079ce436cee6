/*
 * Prints a window of a string between two fills. The evaluation step measures the string and
 * chooses the window and the fills, and print_value then writes them with the case conversion
 * asked for. The text is not copied, so it must stay alive until it is printed. A long string is
 * cut, never replaced by the # fallback.
 */
#include "brn/txt/out/ArgString.h"

#include "brn/txt/out/DevInterface.h"
#include "brn/txt/out/FmtInfo.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace brn::txt::out
{

ArgString::ArgString(DevInterface& output, FmtInfo const& fmt)
:	ArgBase(output, fmt)
{
}

void ArgString::print(char const* const& str_0)
{
	set_displayable(true);
	evaluate_format_and_size(str_0);
	print_value();
}

void ArgString::evaluate_format_and_size(char const* str_0)
{
	// A null pointer prints as an empty string, fill included.
	_str_0 = (str_0 != nullptr) ? str_0 : "";
	_len = static_cast<long>(std::strlen(_str_0));
	_start = 0;
	_count = std::min(use_fmt().get_max_len(), _len);
	format_filler();
}

void ArgString::format_filler()
{
	_fill_before = 0;
	_fill_after = 0;
	_fill_char_before = ' ';
	FmtInfo const& fmt = use_fmt();
	if (!fmt.has_max_len())
	{
		return;
	}
	long const room = fmt.get_field_len() - _count;
	long const excess = _len - _count;
	// The mode also decides which part of a long string survives: modes 0 and 3 leave _start at 0
	// and keep the beginning.
	switch (fmt.get_justify_mode())
	{
	case 1:
		// A long string keeps its end.
		_fill_before = room;
		_fill_char_before = fmt.get_whitespace();
		_start = excess;
		break;
	case 2:
		_fill_before = room / 2;
		_fill_after = room - _fill_before;
		// Keeps the middle: abcdefg cut to 4 has an excess of 3, starts at 1 and prints bcde.
		_start = excess / 2;
		break;
	case 3:
		_fill_after = room;
		break;
	default:
		break;
	}
}

void ArgString::print_value()
{
	DevInterface& out = use_output();
	for (long i = 0; i < _fill_before; ++i)
	{
		out.print_char(_fill_char_before);
	}
	switch (use_fmt().get_case_mode())
	{
	case 1: print_string_upper(); break;
	case 2: print_string_lower(); break;
	default: print_string(); break;
	}
	for (long i = 0; i < _fill_after; ++i)
	{
		out.print_char(_fill_char_after);
	}
}

void ArgString::print_string()
{
	DevInterface& out = use_output();
	for (long i = _start; i < _start + _count; ++i)
	{
		out.print_char(_str_0[i]);
	}
}

void ArgString::print_string_upper()
{
	DevInterface& out = use_output();
	for (long i = _start; i < _start + _count; ++i)
	{
		// The cast matters: toupper is undefined for negative values, which bytes above 127 are
		// where char is signed.
		out.print_char(static_cast<char>(std::toupper(static_cast<unsigned char>(_str_0[i]))));
	}
}

void ArgString::print_string_lower()
{
	DevInterface& out = use_output();
	for (long i = _start; i < _start + _count; ++i)
	{
		out.print_char(static_cast<char>(std::tolower(static_cast<unsigned char>(_str_0[i]))));
	}
}

}  // namespace brn::txt::out
