/*
 * Loads a glyph's advance and ink box on first need, then sums them over a run of glyphs. measure
 * adds widths only; process_position also places the glyphs and widens the extents. Both add to
 * the same totals, so calling both on one measure object counts the widths twice.
 */
#include "brn/zwin/freetype/FontTableGlyphMetrics.h"

#include "brn/zwin/Glyph.h"
#include "brn/zwin/TypescriptMeasure.h"

#include <algorithm>

namespace brn::zwin
{

FontTableGlyphMetrics::GlyphMetrics const& FontTableGlyphMetrics::load(unsigned gid)
{
	auto it = _metrics_map.find(gid);
	if (it != _metrics_map.end())
	{
		return it->second;
	}
	// Stored before loading: a glyph that fails keeps zeros and is not asked for again.
	GlyphMetrics& m = _metrics_map[gid];
	if (_face != nullptr && FT_Load_Glyph(_face, gid, FT_LOAD_TARGET_LIGHT) == 0)
	{
		// FreeType counts in 64ths with y upward: a bearing of 640 and a height of 832 give a box
		// from -10 to 3 around the baseline.
		FT_Glyph_Metrics const& gm = _face->glyph->metrics;
		m._advance = float(gm.horiAdvance) / 64;
		m._bbox = zgeo::Rect(
			float(gm.horiBearingX) / 64, -float(gm.horiBearingY) / 64,
			float(gm.width) / 64, float(gm.height) / 64);
	}
	return m;
}

void FontTableGlyphMetrics::measure(TypescriptMeasure& measure, std::vector<Glyph> const& glyphs, unsigned long begin, unsigned long end)
{
	for (unsigned long i = begin; i < end; ++i)
	{
		const float adv = load(glyphs[i]._gid)._advance;
		(glyphs[i]._separator ? measure._separator_width : measure._width) += adv;
	}
}

void FontTableGlyphMetrics::process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, unsigned long begin, unsigned long end)
{
	// Positions start at 0 for the glyph at begin, wherever it stands in the vector.
	float pen = 0;
	for (unsigned long i = begin; i < end; ++i)
	{
		Glyph& g = glyphs[i];
		GlyphMetrics const& m = load(g._gid);
		g._x = pen;
		g._advance = m._advance;
		(g._separator ? measure._separator_width : measure._width) += m._advance;
		const float x0 = pen + m._bbox._origin._x;
		const float y0 = m._bbox._origin._y;
		const float x1 = x0 + m._bbox._size._width;
		const float y1 = y0 + m._bbox._size._height;
		measure._min_x = std::min({ measure._min_x, x0, x1 });
		measure._max_x = std::max({ measure._max_x, x0, x1 });
		measure._min_y = std::min({ measure._min_y, y0, y1 });
		measure._max_y = std::max({ measure._max_y, y0, y1 });
		pen += m._advance;
	}
}

}  // namespace brn::zwin
