#pragma once

#include "ApicImage.h"

#include <string>
#include <vector>

namespace apic_writer
{

enum class FontKind
{
	// One coverage byte per pixel, tinted when drawn.
	MASK,
	// Palette index and transparency per pixel, drawn in the palette colour.
	MULTICOLOR
};

struct FontRequest
{
	std::string font_path;
	int pixel_height = 12;
	// Glyphs for bytes 0 to last_code, read as Latin-1 unless codes gives
	// the character of each byte (from byte 0 on).
	int last_code = 255;
	std::vector<long> codes;
	FontKind kind = FontKind::MASK;
	// Multicolour fonts: 0xRRGGBB.
	unsigned long color = 0xFFFFFF;
};

// Renders the glyphs side by side over a marker row whose alternating runs
// give each byte's cell: run k is byte k. Bytes without a visible glyph get a
// blank cell as wide as their advance, at least one pixel. Throws
// std::runtime_error when the font cannot be read.
ApicImage render_font(FontRequest const& req);

}  // namespace apic_writer
