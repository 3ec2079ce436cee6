/*
 * Builds the raw bytes of a resource in memory: nine 32-bit header words, lowest byte first, then
 * zeros up to the size asked for.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace pengui_test
{

// A hand-made "apic2" resource: header fields, then whatever the test appends.
struct ApicHeader
{
	std::uint32_t marker = 1;
	std::int32_t header_size = 36;
	std::int32_t type = 0;
	std::int32_t depth = 24;
	std::int32_t width = 1;
	std::int32_t height = 1;
	std::uint32_t nbr_colors = 0;
	std::uint32_t pixel_ofs = 36;
	std::uint32_t palette_ofs = 0;

	std::vector<std::uint8_t> bytes(size_t total_size) const
	{
		// Holds at least the whole header while the words are written; the resize below then cuts
		// it, so a size of 35 loses the last header byte.
		std::vector<std::uint8_t> b(total_size > 36 ? total_size : 36, 0);
		std::uint32_t const words [9] = {
			marker, std::uint32_t(header_size), std::uint32_t(type), std::uint32_t(depth),
			std::uint32_t(width), std::uint32_t(height), nbr_colors, pixel_ofs, palette_ofs };
		for (int k = 0; k < 9; ++k)
		{
			for (int n = 0; n < 4; ++n)
			{
				b [size_t(k * 4 + n)] = std::uint8_t(words [k] >> (8 * n));
			}
		}
		b.resize(total_size);
		return b;
	}
};

}  // namespace pengui_test
