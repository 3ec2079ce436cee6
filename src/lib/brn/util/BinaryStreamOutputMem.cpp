/*
 * Appends into a fixed caller-owned block and diverts blocks that do not fit to a scratch vector,
 * so the base class can write through the returned pointer in either case.
 */
#include "brn/util/BinaryStreamOutputMem.h"

#include <cstring>

namespace brn::util
{

BinaryStreamOutputMem::BinaryStreamOutputMem(unsigned char* dst_ptr, size_t capacity)
:	_dst_ptr(dst_ptr)
,	_capacity((dst_ptr == nullptr) ? 0 : capacity)
{
}

void BinaryStreamOutputMem::do_clear()
{
	_size = 0;
	_overflow_flag = false;
}

unsigned char* BinaryStreamOutputMem::do_use_append_block(size_t len)
{
	if (len > _capacity - _size)
	{
		// Marks the block full, so a shorter later value cannot slip in behind the lost one: at 8
		// of 10 bytes, a 4-byte append leaves _size at 10.
		_size = _capacity;
		return use_spill(len);
	}
	unsigned char* block_ptr = _dst_ptr + _size;
	_size += len;
	return block_ptr;
}

unsigned char* BinaryStreamOutputMem::do_use_block_at(size_t pos, size_t len)
{
	if (pos > _size || len > _size - pos)
	{
		return use_spill(len);
	}
	return _dst_ptr + pos;
}

void BinaryStreamOutputMem::do_write(unsigned char const* src_ptr, size_t len)
{
	if (len > 0)
	{
		std::memcpy(do_use_append_block(len), src_ptr, len);
	}
}

void BinaryStreamOutputMem::do_write_front(unsigned char const* src_ptr, size_t len)
{
	if (len > _capacity - _size)
	{
		_overflow_flag = true;
		return;
	}
	if (len > 0)
	{
		// The ranges may overlap, hence memmove.
		std::memmove(_dst_ptr + len, _dst_ptr, _size);
		std::memcpy(_dst_ptr, src_ptr, len);
		_size += len;
	}
}

unsigned char* BinaryStreamOutputMem::use_spill(size_t len)
{
	_overflow_flag = true;
	_spill.resize(len);
	return _spill.data();
}

}  // namespace brn::util
