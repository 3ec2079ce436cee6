#pragma once

#include "basic/SerializableInterface.h"

#include <gtest/gtest.h>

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

// The object's byte image, written into a buffer filled with fill first.
inline std::vector<uint8_t> write_image(basic::SerializableInterface const& obj, uint8_t fill = 0)
{
	std::vector<uint8_t> buf(size_t(obj.get_object_size()), fill);
	EXPECT_EQ(0, obj.write_to_memory(buf.data()));
	return buf;
}

}  // namespace plx_test
