#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plx_test
{

// Big-endian pokes into byte images, for building damaged variants.
inline void put_u16(std::vector<uint8_t>& buf, size_t pos, unsigned int val)
{
	buf[pos] = uint8_t(val >> 8);
	buf[pos + 1] = uint8_t(val);
}

inline void put_u32(std::vector<uint8_t>& buf, size_t pos, uint32_t val)
{
	for (size_t i = 0; i < 4; ++i)
	{
		buf[pos + i] = uint8_t(val >> (24 - 8 * i));
	}
}

inline uint32_t get_u32(std::vector<uint8_t> const& buf, size_t pos)
{
	return (uint32_t(buf[pos]) << 24) | (uint32_t(buf[pos + 1]) << 16) | (uint32_t(buf[pos + 2]) << 8) | buf[pos + 3];
}

}  // namespace plx_test
