/*
 * Walks a state as a row of chunks, each a 4-byte tag, a big-endian 32-bit size and that many
 * bytes, and overwrites the mode in place.
 */
#include "VarnixStatePatch.h"

#include <cstdint>
#include <cstring>

namespace render_host
{

namespace
{

constexpr size_t HEADER_SIZE = 8;
// The mode is a big-endian 16-bit field 8 bytes into the settings.
constexpr size_t MODE_POS = 8;
constexpr size_t MODE_END = MODE_POS + 2;

uint32_t read_u32_be(const unsigned char* p)
{
	return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

bool VarnixStatePatch::set_mode(std::vector<unsigned char>& state, int mode)
{
	size_t pos = 0;
	// The size check below keeps pos within the state, so this unsigned subtraction cannot wrap.
	while (state.size() - pos >= HEADER_SIZE)
	{
		const size_t data_size = read_u32_be(&state[pos + 4]);
		const size_t room = state.size() - pos - HEADER_SIZE;
		if (data_size > room)
		{
			return false;
		}
		if (std::memcmp(&state[pos], "Varn", 4) == 0)
		{
			if (data_size < MODE_END)
			{
				return false;
			}
			unsigned char* field_ptr = &state[pos + HEADER_SIZE + MODE_POS];
			// High byte first: mode 6 is stored as 00 06.
			field_ptr[0] = uint8_t((uint32_t(mode) >> 8) & 0xFF);
			field_ptr[1] = uint8_t(uint32_t(mode) & 0xFF);
			return true;
		}
		pos += HEADER_SIZE + data_size;
	}
	return false;
}

}  // namespace render_host
