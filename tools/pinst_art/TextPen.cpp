/*
 * Decodes UTF-8 text and passes each code point through one FreeType face to measure, paint or
 * wrap it. Measuring and drawing load glyphs with the same light hinting and add up the same
 * advances, so wrapped lines match what is painted. Each load overwrites the face's one glyph
 * slot, so a glyph has to be used before the next is loaded.
 */
#include "TextPen.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sstream>
#include <stdexcept>

namespace pinst_art
{

namespace
{

// Code points of a UTF-8 text; bytes that do not decode stand for U+FFFD.
std::vector<char32_t> decode(std::string const& utf8)
{
	std::vector<char32_t> out;
	for (size_t i = 0; i < utf8.size(); )
	{
		const unsigned char c = static_cast<unsigned char>(utf8 [i]);
		const int len = (c < 0x80) ? 1 : ((c >> 5) == 0x6) ? 2 : ((c >> 4) == 0xE) ? 3 : ((c >> 3) == 0x1E) ? 4 : 0;
		// Stepping a single byte after a bad lead byte or a sequence cut short by the end lets
		// decoding pick up at the next character.
		if (len == 0 || i + size_t(len) > utf8.size())
		{
			out.push_back(0xFFFD);
			++ i;
			continue;
		}
		// Strips the length marker from the lead byte: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 =
		// 0xE9.
		char32_t cp = (len == 1) ? c : (c & (0xFF >> (len + 1)));
		for (int k = 1; k < len; ++k)
		{
			cp = (cp << 6) | (static_cast<unsigned char>(utf8 [i + size_t(k)]) & 0x3F);
		}
		out.push_back(cp);
		i += size_t(len);
	}
	return out;
}

}  // namespace

TextPen::TextPen(std::string const& font_path, int pixel_size)
{
	if (FT_Init_FreeType(&_lib) != 0)
	{
		throw std::runtime_error("FreeType cannot start");
	}
	if (FT_New_Face(_lib, font_path.c_str(), 0, &_face) != 0 || FT_Set_Pixel_Sizes(_face, 0, FT_UInt(pixel_size)) != 0)
	{
		// The destructor does not run after a throw here; closing the library also frees a face it
		// opened.
		FT_Done_FreeType(_lib);
		throw std::runtime_error("cannot read the font " + font_path);
	}
}

TextPen::~TextPen()
{
	FT_Done_Face(_face);
	FT_Done_FreeType(_lib);
}

int TextPen::get_ascent() const
{
	return int(_face->size->metrics.ascender >> 6);
}

int TextPen::get_line_height() const
{
	return int(_face->size->metrics.height >> 6);
}

int TextPen::measure(std::string const& utf8)
{
	long width = 0;
	for (char32_t cp : decode(utf8))
	{
		if (FT_Load_Char(_face, cp, FT_LOAD_TARGET_LIGHT) == 0)
		{
			width += _face->glyph->advance.x;
		}
	}
	// Advances are in 1/64 pixel; adding 63 rounds up, so 65 units take 2 pixels.
	return int((width + 63) >> 6);
}

void TextPen::draw(Canvas& canvas, int x, int y, std::string const& utf8, Rgba const& colour)
{
	long pen_x = long(x) << 6;
	for (char32_t cp : decode(utf8))
	{
		if (FT_Load_Char(_face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
		{
			continue;
		}
		FT_GlyphSlot slot = _face->glyph;
		FT_Bitmap const& bm = slot->bitmap;
		const int left = int(pen_x >> 6) + slot->bitmap_left;
		const int top = y - slot->bitmap_top;
		for (unsigned row = 0; row < bm.rows; ++row)
		{
			for (unsigned col = 0; col < bm.width; ++col)
			{
				const unsigned char v = bm.buffer [long(row) * bm.pitch + col];
				canvas.blend(left + int(col), top + int(row), colour, v / 255.f);
			}
		}
		pen_x += slot->advance.x;
	}
}

std::vector<std::string> TextPen::wrap(std::string const& paragraph, int width)
{
	std::vector<std::string> lines;
	std::istringstream words(paragraph);
	std::string line;
	for (std::string word; words >> word; )
	{
		const std::string candidate = line.empty() ? word : line + " " + word;
		// A line's first word is taken unmeasured, so an overlong word never pushes an empty line
		// ahead of it.
		if (! line.empty() && measure(candidate) > width)
		{
			lines.push_back(line);
			line = word;
		}
		else
		{
			line = candidate;
		}
	}
	if (! line.empty())
	{
		lines.push_back(line);
	}
	return lines;
}

}  // namespace pinst_art
