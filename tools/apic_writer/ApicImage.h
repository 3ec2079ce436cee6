#pragma once

#include <cstdint>
#include <vector>

namespace apic_writer
{

// An "apic2" resource before encoding: what the header says, the pixel
// bytes in their final layout and, for depth 8, the palette (4 bytes per
// colour: blue, green, red, alpha).
struct ApicImage
{
	enum Type : int
	{
		Type_OPAQUE = 0,
		Type_ALPHA,
		Type_MASK
	};

	int type = Type_OPAQUE;
	int depth = 24;
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> pixels;
	std::vector<std::uint8_t> palette;
};

// 8-bit RGBA pixels in rows from the top, as images are read and drawn.
struct RgbaImage
{
	int width = 0;
	int height = 0;
	std::vector<std::uint8_t> rgba;
};

}  // namespace apic_writer
