/*
 * Turns typed values into big-endian bytes in storage that a derived class provides. The public
 * overloads reduce a number to an unsigned integer of 1, 2, 4 or 8 bytes; the append_ helpers then
 * ask for a new block at the end, the put_ helpers for an existing one at a given position. Both
 * fill blocks of 2 and 4 bytes through the same store_ functions, so appended and overwritten
 * values share the layout that BinaryStreamInput reads back.
 */
#include "brn/util/BinaryStreamOutputBase.h"

#include <cstdint>
#include <cstring>

namespace brn::util
{

namespace
{

// Takes the bit pattern instead of converting: 1.0f becomes 0x3F800000 in IEEE 754. memcpy does
// this without breaking the aliasing rules.
unsigned int float_bits(float val)
{
	unsigned int u = 0;
	static_assert(sizeof(u) == sizeof(val));
	std::memcpy(&u, &val, sizeof(u));
	return u;
}

unsigned long long double_bits(double val)
{
	unsigned long long u = 0;
	static_assert(sizeof(u) == sizeof(val));
	std::memcpy(&u, &val, sizeof(u));
	return u;
}

}  // namespace

// Signed values go through the unsigned type of the same width, which keeps their bits: the short
// -2 is stored as FF FE.
void BinaryStreamOutputBase::write(unsigned char val) { append_uint8(val); }
void BinaryStreamOutputBase::write(signed char val) { append_uint8(static_cast<unsigned char>(val)); }
void BinaryStreamOutputBase::write(bool val) { append_uint8(val ? 1 : 0); }
void BinaryStreamOutputBase::write(unsigned short val) { append_uint16(val); }
void BinaryStreamOutputBase::write(short val) { append_uint16(static_cast<unsigned short>(val)); }
void BinaryStreamOutputBase::write(unsigned int val) { append_uint32(val); }
void BinaryStreamOutputBase::write(int val) { append_uint32(static_cast<unsigned int>(val)); }
void BinaryStreamOutputBase::write(unsigned long long val) { append_uint64(val); }
void BinaryStreamOutputBase::write(long long val) { append_uint64(static_cast<unsigned long long>(val)); }
// Pointers take 8 bytes even where uintptr_t is narrower, so the layout does not depend on the
// pointer size.
void BinaryStreamOutputBase::write(void* val) { append_uint64(reinterpret_cast<uintptr_t>(val)); }
void BinaryStreamOutputBase::write(float val) { append_uint32(float_bits(val)); }
void BinaryStreamOutputBase::write(double val) { append_uint64(double_bits(val)); }

// The length goes first as 4 bytes, then the characters without terminator: "abc" becomes 00 00 00
// 03 61 62 63.
void BinaryStreamOutputBase::write(std::string const& s)
{
	append_uint32(static_cast<unsigned int>(s.size()));
	do_write(reinterpret_cast<unsigned char const*>(s.data()), s.size());
}

void BinaryStreamOutputBase::overwrite(unsigned char val, size_t pos) { put_uint8(val, pos); }
void BinaryStreamOutputBase::overwrite(signed char val, size_t pos) { put_uint8(static_cast<unsigned char>(val), pos); }
void BinaryStreamOutputBase::overwrite(bool val, size_t pos) { put_uint8(val ? 1 : 0, pos); }
void BinaryStreamOutputBase::overwrite(unsigned short val, size_t pos) { put_uint16(val, pos); }
void BinaryStreamOutputBase::overwrite(short val, size_t pos) { put_uint16(static_cast<unsigned short>(val), pos); }
void BinaryStreamOutputBase::overwrite(unsigned int val, size_t pos) { put_uint32(val, pos); }
void BinaryStreamOutputBase::overwrite(int val, size_t pos) { put_uint32(static_cast<unsigned int>(val), pos); }
void BinaryStreamOutputBase::overwrite(unsigned long long val, size_t pos) { put_uint64(val, pos); }
void BinaryStreamOutputBase::overwrite(long long val, size_t pos) { put_uint64(static_cast<unsigned long long>(val), pos); }
void BinaryStreamOutputBase::overwrite(void* val, size_t pos) { put_uint64(reinterpret_cast<uintptr_t>(val), pos); }
void BinaryStreamOutputBase::overwrite(float val, size_t pos) { put_uint32(float_bits(val), pos); }
void BinaryStreamOutputBase::overwrite(double val, size_t pos) { put_uint64(double_bits(val), pos); }

// Replaces length and characters in place and shifts nothing, so the new string has to be as long
// as the stored one for what follows to stay readable.
void BinaryStreamOutputBase::overwrite(std::string const& s, size_t pos)
{
	put_uint32(static_cast<unsigned int>(s.size()), pos);
	overwrite(reinterpret_cast<unsigned char const*>(s.data()), s.size(), pos + 4);
}

void BinaryStreamOutputBase::overwrite(unsigned char const* src_ptr, size_t len, size_t pos)
{
	// An empty source may come with a null pointer, which memcpy must not get even for zero bytes.
	if (len > 0)
	{
		std::memcpy(do_use_block_at(pos, len), src_ptr, len);
	}
}

void BinaryStreamOutputBase::append_uint8(unsigned int val)
{
	*do_use_append_block(1) = static_cast<unsigned char>(val);
}

void BinaryStreamOutputBase::append_uint16(unsigned int val)
{
	store_uint16(do_use_append_block(2), val);
}

void BinaryStreamOutputBase::append_uint32(unsigned int val)
{
	store_uint32(do_use_append_block(4), val);
}

void BinaryStreamOutputBase::append_uint64(unsigned long long val)
{
	// Two blocks: a block stays valid only until the next call on the writer.
	append_uint32(static_cast<unsigned int>(val >> 32));
	append_uint32(static_cast<unsigned int>(val));
}

void BinaryStreamOutputBase::put_uint8(unsigned int val, size_t pos)
{
	*do_use_block_at(pos, 1) = static_cast<unsigned char>(val);
}

void BinaryStreamOutputBase::put_uint16(unsigned int val, size_t pos)
{
	store_uint16(do_use_block_at(pos, 2), val);
}

void BinaryStreamOutputBase::put_uint32(unsigned int val, size_t pos)
{
	store_uint32(do_use_block_at(pos, 4), val);
}

// Splits like append_uint64, high half at pos and low half at pos + 4; each half asks for its own
// block.
void BinaryStreamOutputBase::put_uint64(unsigned long long val, size_t pos)
{
	put_uint32(static_cast<unsigned int>(val >> 32), pos);
	put_uint32(static_cast<unsigned int>(val), pos + 4);
}

void BinaryStreamOutputBase::store_uint16(unsigned char* dst_ptr, unsigned int val)
{
	dst_ptr[0] = static_cast<unsigned char>(val >> 8);
	dst_ptr[1] = static_cast<unsigned char>(val);
}

// The shifts work on the value and not on its memory, so the host's byte order does not matter:
// 0x01020304 gives 01 02 03 04.
void BinaryStreamOutputBase::store_uint32(unsigned char* dst_ptr, unsigned int val)
{
	dst_ptr[0] = static_cast<unsigned char>(val >> 24);
	dst_ptr[1] = static_cast<unsigned char>(val >> 16);
	dst_ptr[2] = static_cast<unsigned char>(val >> 8);
	dst_ptr[3] = static_cast<unsigned char>(val);
}

}  // namespace brn::util
