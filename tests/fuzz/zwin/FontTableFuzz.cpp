#include "fuzz/Targets.h"

#include "brn/zwin/Glyph.h"
#include "brn/zwin/TypescriptMeasure.h"
#include "brn/zwin/freetype/FontTableGlyphSubstitution.h"
#include "brn/zwin/freetype/FontTableKern.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>

using brn::zwin::FontTableGlyphSubstitution;
using brn::zwin::FontTableKern;

namespace plx_fuzz
{

namespace
{

// A table of DejaVu Sans as FreeType hands it to the readers.
Bytes load_dejavu_table(FT_ULong tag)
{
	Bytes table;
	FT_Library lib = nullptr;
	if (FT_Init_FreeType(&lib) != 0)
	{
		return table;
	}
	FT_Face face = nullptr;
	if (FT_New_Face(lib, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face) == 0)
	{
		FT_ULong len = 0;
		if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &len) == 0 && len > 0)
		{
			table.resize(len);
			FT_Load_Sfnt_Table(face, tag, 0, table.data(), &len);
		}
		FT_Done_Face(face);
	}
	FT_Done_FreeType(lib);
	return table;
}

// Any bytes as a "GSUB" table: the lookups kept, and the coverage of each
// subtable read (kinds not handled stay empty), answer for any glyph.
void run_gsub(uint8_t const* data_ptr, size_t len)
{
	const FontTableGlyphSubstitution gsub(Bytes(data_ptr, data_ptr + len));
	for (auto const& lookup : gsub.get_lookups())
	{
		require(lookup.get() != nullptr, "gsub: no empty lookup");
		for (auto const& sub : lookup->_subtables)
		{
			if (sub && sub->_coverage_ptr != nullptr)
			{
				for (unsigned gid = 0; gid < 64; ++gid)
				{
					unsigned short index = 0;
					sub->_coverage_ptr->process(index, gid);
				}
			}
		}
	}
}

std::vector<Bytes> make_gsub_seeds()
{
	return { load_dejavu_table(FT_MAKE_TAG('G', 'S', 'U', 'B')) };
}

// Any bytes as a "kern" table: every pair read is finite, and kerning a run
// of the first pair's glyphs moves them by finite amounts.
void run_kern(uint8_t const* data_ptr, size_t len)
{
	const FontTableKern kern(Bytes(data_ptr, data_ptr + len), 2048, 12);
	for (auto const& [pair, k] : kern.get_map())
	{
		require(std::isfinite(k), "kern: finite pairs");
	}
	if (kern.get_map().empty())
	{
		return;
	}
	const uint32_t pair = kern.get_map().begin()->first;
	std::vector<brn::zwin::Glyph> glyphs(3);
	const unsigned gids[] = { pair >> 16, pair & 0xFFFF, pair >> 16 };
	for (size_t k = 0; k < glyphs.size(); ++k)
	{
		glyphs[k]._gid = gids[k];
		glyphs[k]._x = float(10 * k);
		glyphs[k]._advance = 10;
	}
	brn::zwin::TypescriptMeasure m;
	m._width = 30;
	m._max_x = 30;
	kern.process_position(m, glyphs, 0, glyphs.size());
	for (auto const& g : glyphs)
	{
		require(std::isfinite(g._x), "kern: glyphs stay at finite places");
	}
}

std::vector<Bytes> make_kern_seeds()
{
	return { load_dejavu_table(FT_MAKE_TAG('k', 'e', 'r', 'n')) };
}

}  // namespace

Target const opentype_gsub { "opentype_gsub", &run_gsub, &make_gsub_seeds };
Target const opentype_kern { "opentype_kern", &run_kern, &make_kern_seeds };

}  // namespace plx_fuzz
