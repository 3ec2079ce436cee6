#pragma once

#include "brn/zgeo/Rect.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <vector>

namespace brn::zwin
{

class Glyph;
class TypescriptMeasure;

// Advances and ink boxes of a face's glyphs, asked of FreeType once per glyph.
class FontTableGlyphMetrics
{
public:
	class GlyphMetrics
	{
	public:
		float _advance = 0;
		zgeo::Rect _bbox;
	};

	explicit FontTableGlyphMetrics(FT_Face face) : _face(face) {}
	virtual ~FontTableGlyphMetrics() = default;

	GlyphMetrics const& load(unsigned gid);

	void measure(TypescriptMeasure& measure, std::vector<Glyph> const& glyphs, unsigned long begin, unsigned long end);
	// Loads what was never measured, so a line laid out unmeasured still advances.
	void process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, unsigned long begin, unsigned long end);

private:
	FT_Face _face;
	std::map<uint32_t, GlyphMetrics> _metrics_map;
};

}  // namespace brn::zwin
