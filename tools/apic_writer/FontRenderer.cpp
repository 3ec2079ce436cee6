/*
 * Rasterizes a range of character codes with FreeType into one strip of glyph cells. Each code
 * first becomes a coverage cell of the common height, and the sum of the cell widths gives the
 * strip its size. The cells are then copied in from left to right, and a last row records where
 * each one begins and ends.
 */
#include "FontRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace apic_writer
{

namespace
{

struct FtLibrary
{
	FT_Library lib = nullptr;
	FtLibrary()
	{
		if (FT_Init_FreeType(&lib) != 0)
		{
			throw std::runtime_error("FreeType cannot start");
		}
	}
	~FtLibrary() { FT_Done_FreeType(lib); }
};

struct FtFace
{
	FT_Face face = nullptr;
	FtFace(FT_Library lib, std::string const& path, int pixel_height)
	{
		if (FT_New_Face(lib, path.c_str(), 0, &face) != 0)
		{
			throw std::runtime_error("Cannot read the font " + path);
		}
		if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixel_height)) != 0)
		{
			// The destructor does not run when the constructor throws, so the face is released
			// here.
			FT_Done_Face(face);
			throw std::runtime_error("The font " + path + " has no such size");
		}
	}
	~FtFace() { FT_Done_Face(face); }
};

// One glyph's coverage in its own cell.
struct Cell
{
	int width = 1;
	std::vector<std::uint8_t> coverage;  // char height rows of width bytes
};

// True for 0 to 31 and 127 to 159, which get a blank cell whatever the font holds for them.
bool is_control(long code)
{
	return code < 32 || (code >= 127 && code < 160);
}

// Draws the glyph at its place relative to the baseline, which lies ascender rows below the cell's
// top. A control code or a glyph that fails to load gives a blank cell one pixel wide.
Cell render_cell(FT_Face face, long code, int char_height, int ascender)
{
	Cell cell;
	if (is_control(code) || FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER) != 0)
	{
		cell.coverage.assign(size_t(char_height), 0);
		return cell;
	}
	FT_GlyphSlot const g = face->glyph;
	// The advance is in 1/64 pixel and adding 32 rounds it to the nearest: 7.5 pixels are 480, and
	// 512 >> 6 gives 8.
	cell.width = std::max(int((g->advance.x + 32) >> 6), 1);
	cell.coverage.assign(size_t(cell.width) * size_t(char_height), 0);
	FT_Bitmap const& bm = g->bitmap;
	for (int r = 0; r < int(bm.rows); ++r)
	{
		// bitmap_top counts up from the baseline: with an ascender of 10 and a top of 8, the first
		// bitmap row lands on row 2.
		int const y = ascender - g->bitmap_top + r;
		if (y < 0 || y >= char_height)
		{
			continue;
		}
		for (int c = 0; c < int(bm.width); ++c)
		{
			int const x = g->bitmap_left + c;
			// Parts that overhang the advance are cut off, as a pixel outside the row would land
			// in another row or past the buffer.
			if (x < 0 || x >= cell.width)
			{
				continue;
			}
			std::uint8_t const v = bm.buffer [r * bm.pitch + c];
			std::uint8_t& d = cell.coverage [size_t(y) * size_t(cell.width) + size_t(x)];
			d = std::max(d, v);
		}
	}
	return cell;
}

}  // namespace

ApicImage render_font(FontRequest const& req)
{
	if (req.pixel_height < 1 || req.last_code < 0 || req.last_code > 255)
	{
		throw std::runtime_error("Font size or last code out of range");
	}
	// Declared before the face, so it is destroyed after it: the face must go while its library
	// still lives.
	FtLibrary const ft;
	FtFace const f(ft.lib, req.font_path, req.pixel_height);
	// Both extents round up to whole pixels, so 9.25 (592 / 64) becomes 10. FreeType gives the
	// descender as negative below the baseline, hence the sign change.
	int const ascender = int((f.face->size->metrics.ascender + 63) >> 6);
	int const descender = int((-f.face->size->metrics.descender + 63) >> 6);
	int const char_height = std::max(ascender + descender, 1);

	std::vector<Cell> cells;
	int width = 0;
	for (int byte = 0; byte <= req.last_code; ++byte)
	{
		long const code = (size_t(byte) < req.codes.size()) ? req.codes [size_t(byte)] : long(byte);
		cells.push_back(render_cell(f.face, code, char_height, ascender));
		width += cells.back().width;
	}

	ApicImage img;
	img.width = width;
	img.height = char_height + 1;
	bool const multi = (req.kind == FontKind::MULTICOLOR);
	img.type = multi ? ApicImage::Type_ALPHA : ApicImage::Type_MASK;
	img.depth = multi ? 8 : 0;
	size_t const bpp = multi ? 2 : 1;
	img.pixels.assign(size_t(img.width) * size_t(img.height) * bpp, 0);
	auto const put = [&] (int x, int y, std::uint8_t index_or_cov, std::uint8_t alpha) {
		size_t const i = (size_t(y) * size_t(img.width) + size_t(x)) * bpp;
		img.pixels [i] = index_or_cov;
		if (multi)
		{
			img.pixels [i + 1] = alpha;
		}
	};
	int pos = 0;
	for (size_t k = 0; k < cells.size(); ++k)
	{
		Cell const& cell = cells [k];
		for (int y = 0; y < char_height; ++y)
		{
			for (int x = 0; x < cell.width; ++x)
			{
				std::uint8_t const cov = cell.coverage [size_t(y) * size_t(cell.width) + size_t(x)];
				// Multicolour alpha is a transparency.
				put(pos + x, y, multi ? 0 : cov, std::uint8_t(255 - cov));
			}
		}
		// Odd cells are marked with palette index 1 or full coverage, even ones with 0, so
		// neighbouring runs differ even when both cells are blank.
		std::uint8_t const marker = (k & 1) != 0 ? (multi ? 1 : 255) : 0;
		for (int x = 0; x < cell.width; ++x)
		{
			put(pos + x, char_height, marker, 255);
		}
		pos += cell.width;
	}
	if (multi)
	{
		std::uint8_t const b = std::uint8_t(req.color);
		std::uint8_t const g = std::uint8_t(req.color >> 8);
		std::uint8_t const r = std::uint8_t(req.color >> 16);
		// Two equal entries: glyph pixels use index 0 and the marker row needs index 1 to exist.
		img.palette = {b, g, r, 255, b, g, r, 255};
	}
	return img;
}

}  // namespace apic_writer
