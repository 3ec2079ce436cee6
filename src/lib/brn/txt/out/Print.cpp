/*
 * Appends each printed character to a string that grows as needed, so no text is cut and
 * print_end() has nothing left to terminate.
 */
#include "brn/txt/out/Print.h"

namespace brn::txt::out
{

void Print::print_begin()
{
	_str.clear();
}

void Print::print_char(char c)
{
	_str.push_back(c);
}

void Print::print_end()
{
}

Print::operator std::string const&() const
{
	return _str;
}

std::string const& Print::get_str() const
{
	return _str;
}

void Print::do_reset()
{
	_str.clear();
}

bool Print::do_is_truncated() const
{
	return false;
}

long Print::do_get_string_len() const
{
	return long(_str.size());
}

}  // namespace brn::txt::out
