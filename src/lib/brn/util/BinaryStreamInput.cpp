/*
 * Decodes big-endian values from a borrowed byte range, moving one shared position forward. The
 * typed reads funnel into a few unsigned ones, which ask check_left for room before touching a
 * byte; signed, floating-point and pointer values are rebuilt from the same bits. An output is
 * assigned only once its read has succeeded, so on failure callers keep what they had, except in
 * the raw pointer read, which sets null.
 */
#include "brn/util/BinaryStreamInput.h"

#include "brn/zlog/LogMgr.h"

#include <cstdint>
#include <cstring>

namespace brn::util
{

// A null range counts as empty whatever size is given, so a read of one byte or more fails in
// check_left before the pointer is used.
BinaryStreamInput::BinaryStreamInput(unsigned char const* data_ptr, size_t size)
:	_data_ptr(data_ptr)
,	_size((data_ptr == nullptr) ? 0 : size)
{
}

BinaryStreamInput::BinaryStreamInput(BinaryStreamInput const& other)
:	_data_ptr(other._data_ptr)
,	_size(other._size)
{
}

BinaryStreamInput& BinaryStreamInput::operator=(BinaryStreamInput const& other)
{
	_data_ptr = other._data_ptr;
	_size = other._size;
	_pos = 0;
	return *this;
}

unsigned char const* BinaryStreamInput::data() const
{
	return (_data_ptr == nullptr) ? nullptr : _data_ptr + _pos;
}

// Counts the bytes left after the position, not the whole range.
size_t BinaryStreamInput::size() const
{
	return (_data_ptr == nullptr) ? 0 : _size - _pos;
}

int BinaryStreamInput::seek_beg(size_t pos, char const* err)
{
	// Position _size itself is allowed; anything beyond leaves the stream at the end.
	if (pos > _size)
	{
		_pos = _size;
		return fail(err);
	}
	_pos = pos;
	return 0;
}

// off counts back from the end: with 10 bytes, off 4 moves to position 6. An off larger than the
// range moves to 0 and reports the error.
int BinaryStreamInput::seek_end(size_t off, char const* err)
{
	if (off > _size)
	{
		_pos = 0;
		return fail(err);
	}
	_pos = _size - off;
	return 0;
}

int BinaryStreamInput::advance(long delta, char const* err)
{
	if (delta > 0)
	{
		if (static_cast<size_t>(delta) > _size - _pos)
		{
			_pos = _size;
			return fail(err);
		}
		_pos += static_cast<size_t>(delta);
	}
	else if (delta < 0)
	{
		// Negated as unsigned so the most negative long does not overflow.
		const size_t back = 0 - static_cast<size_t>(delta);
		if (back > _pos)
		{
			_pos = 0;
			return fail(err);
		}
		_pos -= back;
	}
	return 0;
}

int BinaryStreamInput::read(unsigned char& val, char const* err)
{
	int ret = 0;
	if (check_left(1, err, ret))
	{
		val = _data_ptr[_pos];
		++_pos;
	}
	return ret;
}

int BinaryStreamInput::read(signed char& val, char const* err)
{
	unsigned char b = 0;
	const int ret = read(b, err);
	if (ret == 0)
	{
		val = static_cast<signed char>(b);
	}
	return ret;
}

int BinaryStreamInput::read(bool& val, char const* err)
{
	unsigned char b = 0;
	const int ret = read(b, err);
	if (ret == 0)
	{
		val = (b != 0);
	}
	return ret;
}

int BinaryStreamInput::read(unsigned short& val, char const* err)
{
	int ret = 0;
	if (check_left(2, err, ret))
	{
		val = static_cast<unsigned short>((_data_ptr[_pos] << 8) | _data_ptr[_pos + 1]);
		_pos += 2;
	}
	return ret;
}

int BinaryStreamInput::read(short& val, char const* err)
{
	unsigned short u = 0;
	const int ret = read(u, err);
	if (ret == 0)
	{
		val = static_cast<short>(u);
	}
	return ret;
}

int BinaryStreamInput::read_uint32(unsigned int& val, char const* err)
{
	int ret = 0;
	if (check_left(4, err, ret))
	{
		unsigned char const* p = _data_ptr + _pos;
		// Each byte is widened first: shifted by 24 as an int, a byte of 0x80 or more would run
		// into the sign bit.
		val = (static_cast<unsigned int>(p[0]) << 24)
		    | (static_cast<unsigned int>(p[1]) << 16)
		    | (static_cast<unsigned int>(p[2]) << 8)
		    |  static_cast<unsigned int>(p[3]);
		_pos += 4;
	}
	return ret;
}

int BinaryStreamInput::read(unsigned int& val, char const* err)
{
	return read_uint32(val, err);
}

int BinaryStreamInput::read(int& val, char const* err)
{
	unsigned int u = 0;
	const int ret = read_uint32(u, err);
	if (ret == 0)
	{
		val = static_cast<int>(u);
	}
	return ret;
}

int BinaryStreamInput::read(unsigned long long& val, char const* err)
{
	// Two halves, high first. The halves are checked one by one, so a short
	// second half leaves the first one consumed.
	unsigned int hi = 0;
	int ret = read_uint32(hi, err);
	if (ret == 0)
	{
		unsigned int lo = 0;
		ret = read_uint32(lo, err);
		if (ret == 0)
		{
			val = (static_cast<unsigned long long>(hi) << 32) | lo;
		}
	}
	return ret;
}

int BinaryStreamInput::read(long long& val, char const* err)
{
	unsigned long long u = 0;
	const int ret = read(u, err);
	if (ret == 0)
	{
		val = static_cast<long long>(u);
	}
	return ret;
}

int BinaryStreamInput::read(void*& val, char const* err)
{
	unsigned long long u = 0;
	const int ret = read(u, err);
	if (ret == 0)
	{
		val = reinterpret_cast<void*>(static_cast<uintptr_t>(u));
	}
	return ret;
}

int BinaryStreamInput::read(float& val, char const* err)
{
	unsigned int u = 0;
	const int ret = read_uint32(u, err);
	if (ret == 0)
	{
		static_assert(sizeof(float) == sizeof(u));
		// Copies the bit pattern; a cast would convert the number instead, turning 0x3F800000 into
		// 1065353216.0 rather than 1.0.
		std::memcpy(&val, &u, sizeof(val));
	}
	return ret;
}

int BinaryStreamInput::read(double& val, char const* err)
{
	unsigned long long u = 0;
	const int ret = read(u, err);
	if (ret == 0)
	{
		static_assert(sizeof(double) == sizeof(u));
		std::memcpy(&val, &u, sizeof(val));
	}
	return ret;
}

int BinaryStreamInput::read(std::string& s, char const* err)
{
	unsigned int len = 0;
	int ret = read_uint32(len, err);
	// The length is checked against the bytes left before s is touched. If the text is cut short,
	// the 4 length bytes stay consumed and s is unchanged.
	if (ret == 0 && check_left(len, err, ret))
	{
		s.assign(reinterpret_cast<char const*>(_data_ptr + _pos), len);
		_pos += len;
	}
	return ret;
}

// Hands out a view into the caller's range without copying, so ptr must not outlive that range.
int BinaryStreamInput::read(unsigned char const*& ptr, size_t len, char const* err)
{
	int ret = 0;
	if (check_left(len, err, ret))
	{
		ptr = _data_ptr + _pos;
		_pos += len;
	}
	else
	{
		ptr = nullptr;
	}
	return ret;
}

// The logged line is the one in here, so err is what tells the call sites apart; a null err keeps
// the failure silent.
int BinaryStreamInput::fail(char const* err) const
{
	if (err != nullptr)
	{
		zlog::LogMgr::use_instance().write(
			zlog::Debugger::Level_ERROR, err, __FILE__ ", " __DATE__, __PRETTY_FUNCTION__, __LINE__
		);
	}
	return Err_RANGE;
}

// Compared as "len > left" so a huge len cannot wrap the position around.
bool BinaryStreamInput::check_left(size_t len, char const* err, int& ret) const
{
	// _pos never exceeds _size, a rule the seeks and moves maintain, so this difference cannot
	// wrap.
	if (len > _size - _pos)
	{
		ret = fail(err);
		return false;
	}
	ret = 0;
	return true;
}

}  // namespace brn::util
