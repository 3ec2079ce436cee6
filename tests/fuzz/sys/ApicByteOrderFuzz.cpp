#include "fuzz/Targets.h"

#include "sys/sys_linux/ResourceManager.h"

using sys::ResourceManager;

namespace plx_fuzz
{

namespace
{

// Any bytes as a picture in the other byte order: converted in place, never
// touching bytes outside it.
void run(uint8_t const* data_ptr, size_t len)
{
	ResourceManager::ByteArray data(data_ptr, data_ptr + len);
	ResourceManager::apic_little_to_big_endian(data);
	require(data.size() == len, "apic: the picture keeps its size");
}

// A little-endian picture header of the given depth, then its palette or
// pixels.
Bytes make_picture(uint32_t depth, uint32_t width, uint32_t height, uint32_t nbr_colors)
{
	const uint32_t header = 9 * 4;
	const uint32_t palette_ofs = header;
	const uint32_t pixel_ofs = palette_ofs + 4 * nbr_colors;
	const uint32_t pixel_bytes = (depth == 8) ? width * height : 4 * width * height;
	const uint32_t words[9] = { 0x61706963, header, 1, depth, width, height, nbr_colors, pixel_ofs, palette_ofs };
	Bytes pic;
	for (uint32_t w : words)
	{
		for (int s = 0; s < 32; s += 8)
		{
			pic.push_back(uint8_t(w >> s));
		}
	}
	for (uint32_t i = 0; i < 4 * nbr_colors + pixel_bytes; ++i)
	{
		pic.push_back(uint8_t(i * 7));
	}
	return pic;
}

std::vector<Bytes> make_seeds()
{
	return { make_picture(8, 4, 3, 4), make_picture(24, 3, 2, 0), make_picture(32, 2, 2, 0) };
}

}  // namespace

Target const apic_byte_order { "apic_byte_order", &run, &make_seeds };

}  // namespace plx_fuzz
