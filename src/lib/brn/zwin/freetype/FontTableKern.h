#pragma once

#include "brn/zwin/freetype/FontTable.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <vector>

namespace brn::zwin
{

class Glyph;
class TypescriptMeasure;

// Pair kerning of the format-0 subtables of a face's "kern" table, in pixels.
class FontTableKern
{
public:
	FontTableKern(FT_Face face, unsigned units_per_em, float size);
	// From the table's bytes, for checks of the reader alone.
	FontTableKern(std::vector<uint8_t> data, unsigned units_per_em, float size);
	virtual ~FontTableKern() = default;

	void measure(TypescriptMeasure& measure, std::vector<Glyph> const& glyphs, unsigned long begin, unsigned long end) const;
	void process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, unsigned long begin, unsigned long end) const;

	std::map<uint32_t, float> const& get_map() const { return _kerning_map; }

private:
	void read();
	void load_kerning_v0();
	void load_kerning_v1();
	void load_pairs();
	bool find(float& k, Glyph const& left, Glyph const& right) const;

	FontTable _table;
	unsigned _units_per_em = 0;
	float _size = 0;
	std::map<uint32_t, float> _kerning_map;
};

}  // namespace brn::zwin
