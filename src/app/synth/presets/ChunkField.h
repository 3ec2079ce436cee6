#pragma once

#include <cstdint>
#include <cstring>

// Big-endian fields inside chunk data. Callers have checked that the field
// lies inside the chunk; nothing here knows the chunk's size.
class ChunkField
{
public:
	ChunkField() = delete;

	static uint32_t read_u32(unsigned char const* p)
	{
		return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
	}
	static int32_t read_s32(unsigned char const* p) { return int32_t(read_u32(p)); }
	static uint16_t read_u16(unsigned char const* p) { return uint16_t((p[0] << 8) | p[1]); }
	static int16_t read_s16(unsigned char const* p) { return int16_t(read_u16(p)); }
	static int8_t read_s8(unsigned char const* p) { return int8_t(p[0]); }
	static float read_f32(unsigned char const* p)
	{
		const uint32_t bits = read_u32(p);
		float val;
		std::memcpy(&val, &bits, sizeof(val));
		return val;
	}

	static void write_u32(unsigned char* p, uint32_t val)
	{
		p[0] = uint8_t(val >> 24);
		p[1] = uint8_t(val >> 16);
		p[2] = uint8_t(val >> 8);
		p[3] = uint8_t(val);
	}
	static void write_u16(unsigned char* p, uint32_t val)
	{
		p[0] = uint8_t(val >> 8);
		p[1] = uint8_t(val);
	}
	static void write_f32(unsigned char* p, float val)
	{
		uint32_t bits;
		std::memcpy(&bits, &val, sizeof(bits));
		write_u32(p, bits);
	}
	// Identifier and size of a chunk header.
	static void write_header(unsigned char* p, unsigned char const* id, uint32_t size)
	{
		std::memcpy(p, id, 4);
		write_u32(p + 4, size);
	}
};
