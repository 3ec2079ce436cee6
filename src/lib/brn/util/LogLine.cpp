/*
 * Fills and copies the two text arrays of a log line through one bounded copy, which also turns a
 * null pointer into an empty string.
 */
#include "brn/util/LogLine.h"

#include <cstring>

namespace brn::util
{

LogLine::LogLine()
{
	// The arrays have no initialiser; a leading NUL makes both read as empty strings.
	_scope [0] = '\0';
	_msg [0] = '\0';
}

LogLine::LogLine(LogLine const& other)
:	_date(other._date)
,	_ord(other._ord)
,	_line_nbr(other._line_nbr)
{
	copy_text(_scope, other._scope);
	copy_text(_msg, other._msg);
}

LogLine& LogLine::operator=(LogLine const& other)
{
	// On self-assignment memcpy would get overlapping ranges, which is undefined.
	if (this != &other)
	{
		copy_text(_scope, other._scope);
		copy_text(_msg, other._msg);
		_date = other._date;
		_ord = other._ord;
		_line_nbr = other._line_nbr;
	}
	return *this;
}

void LogLine::set_log(long ord, double date, char const* msg, char const* scope, long line)
{
	_ord = ord;
	_date = date;
	_line_nbr = line;
	copy_text(_msg, msg);
	copy_text(_scope, scope);
}

void LogLine::copy_text(char* dst_ptr, char const* src_ptr)
{
	// The bound keeps the NUL at index TEXT_LEN or below: a text of 2000 characters is cut to its
	// first 1023.
	const size_t len = (src_ptr == nullptr) ? 0 : ::strnlen(src_ptr, TEXT_LEN);
	if (len > 0)
	{
		std::memcpy(dst_ptr, src_ptr, len);
	}
	dst_ptr [len] = '\0';
}

}  // namespace brn::util
