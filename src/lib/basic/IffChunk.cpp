/*
 * Reads and writes the chunk header in place, byte by byte, so the result depends on neither the
 * machine's byte order nor the buffer's alignment.
 */
#include "basic/IffChunk.h"

#include <cstring>

namespace basic
{

void IffChunk::set_id(const unsigned char* id)
{
	std::memcpy(_id, id, sizeof(_id));
}

bool IffChunk::compare_id(const unsigned char* id) const
{
	return std::memcmp(_id, id, sizeof(_id)) == 0;
}

void IffChunk::set_size(long size)
{
	const auto s = static_cast<uint32_t>(size);
	_size[0] = static_cast<unsigned char>(s >> 24);
	_size[1] = static_cast<unsigned char>(s >> 16);
	_size[2] = static_cast<unsigned char>(s >> 8);
	_size[3] = static_cast<unsigned char>(s);
}

long IffChunk::get_size() const
{
	// Unsigned: a size with the top bit set is large, never a step backwards.
	return static_cast<long>(
		  (uint32_t(_size[0]) << 24) | (uint32_t(_size[1]) << 16)
		| (uint32_t(_size[2]) << 8) | uint32_t(_size[3]));
}

long IffChunk::compute_aligned_size(int alignment) const
{
	const long a = alignment;
	// Size 5 with alignment 4: 5 + 3 = 8, and clearing the two low bits leaves 8.
	return (get_size() + a - 1) & ~(a - 1);
}

bool IffChunk::fits_in(long nbr_bytes) const
{
	// 12 bytes admit at most 4 bytes of data.
	return nbr_bytes >= _header_size && get_size() <= nbr_bytes - _header_size;
}

}  // namespace basic
