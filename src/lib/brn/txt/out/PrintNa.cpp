#include "brn/txt/out/PrintNa.h"

#include <algorithm>

namespace brn::txt::out
{

PrintNa::PrintNa(char* buf_ptr, long capacity)
:	_buf_ptr(buf_ptr)
,	_capacity(std::max(capacity, 0L))
{
}

void PrintNa::print_begin()
{
	_pos = 0;
}

void PrintNa::print_char(char c)
{
	if (_pos < _capacity)
	{
		// Terminated as it grows: a NaN argument ends a text without
		// print_end(), and the buffer must still end within its bounds.
		_buf_ptr[_pos] = c;
		_buf_ptr[_pos + 1] = '\0';
	}
	++_pos;
}

void PrintNa::print_end()
{
	_buf_ptr[std::min(_pos, _capacity)] = '\0';
}

void PrintNa::do_reset()
{
	_pos = 0;
}

bool PrintNa::do_is_truncated() const
{
	return _pos > _capacity;
}

long PrintNa::do_get_string_len() const
{
	return _pos;
}

}  // namespace brn::txt::out
