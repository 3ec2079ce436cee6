/*
 * Collects stream bytes in _buf and cuts requests out of them. The caller repeats next; on
 * Result_MORE it reads into use_space and reports the count with commit. Consumed bytes are
 * removed only at the following next, since the fields handed out point into _buf.
 */
#include "elevox/RequestReader.h"

#include <cstring>

namespace elevox
{

char* RequestReader::use_space(size_t& len) noexcept
{
	len = sizeof(_buf) - _len;
	return _buf + _len;
}

void RequestReader::commit(size_t len) noexcept
{
	_len += (len <= sizeof(_buf) - _len) ? len : sizeof(_buf) - _len;
}

RequestReader::Result RequestReader::next(char const* field_arr[MAX_FIELDS], int& nbr_fields) noexcept
{
	if (_used_len > 0)
	{
		std::memmove(_buf, _buf + _used_len, _len - _used_len);
		_len -= _used_len;
		_used_len = 0;
	}
	nbr_fields = 0;
	size_t start = 0;
	for (size_t pos = 0; pos < _len; ++pos)
	{
		if (_buf [pos] != '\0')
		{
			continue;
		}
		if (pos == start)
		{
			// "mkdir", NUL, "/a", NUL, NUL gives two fields and a _used_len of 10.
			_used_len = pos + 1;
			return Result_REQUEST;
		}
		if (nbr_fields < MAX_FIELDS)
		{
			field_arr [nbr_fields] = _buf + start;
			++ nbr_fields;
		}
		start = pos + 1;
	}
	nbr_fields = 0;
	return (_len == sizeof(_buf)) ? Result_BROKEN : Result_MORE;
}

}  // namespace elevox
