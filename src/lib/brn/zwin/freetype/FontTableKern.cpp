/*
 * Reads the pairs of a "kern" table into a map once, at construction, and then applies them to
 * runs of glyphs. The first word of the table picks one of two layouts, whose subtable headers
 * differ but whose pair lists are both read by load_pairs. Values are scaled to pixels while
 * reading, so a lookup is a plain map search. One pass over a run adds to its width only, the
 * other also moves its glyphs.
 */
#include "brn/zwin/freetype/FontTableKern.h"

#include "brn/zwin/Glyph.h"
#include "brn/zwin/TypescriptMeasure.h"

#include FT_TRUETYPE_TAGS_H

namespace brn::zwin
{

FontTableKern::FontTableKern(FT_Face face, unsigned units_per_em, float size)
:	_units_per_em(units_per_em)
,	_size(size)
{
	if (_table.open(face, TTAG_kern))
	{
		read();
	}
}

FontTableKern::FontTableKern(std::vector<uint8_t> data, unsigned units_per_em, float size)
:	_units_per_em(units_per_em)
,	_size(size)
{
	_table.set_data(std::move(data));
	if (_table.size() > 0)
	{
		read();
	}
}

void FontTableKern::read()
{
	// A face claiming 0 units per EM gives no sensible scale.
	if (_units_per_em == 0)
	{
		return;
	}
	_table.seek(0);
	// The old layout starts with a 16-bit version 0. The newer one starts with a 32-bit version
	// 1.0, whose upper half reads as 1 here and whose lower half load_kerning_v1 skips.
	if (_table.read_uint16() == 0)
	{
		load_kerning_v0();
	}
	else
	{
		load_kerning_v1();
	}
	if (_table.is_broken())
	{
		// Pairs read before the table broke are dropped too, so a damaged table gives no kerning
		// rather than part of it.
		_kerning_map.clear();
	}
}

void FontTableKern::load_kerning_v0()
{
	const uint16_t nbr_sub = _table.read_uint16();
	for (uint16_t i = 0; i < nbr_sub && !_table.is_broken(); ++i)
	{
		// The next subtable is found from this start and the length, however far load_pairs has
		// read.
		const long start = _table.tell();
		_table.read_uint16();  // version
		const uint16_t len = _table.read_uint16();
		const uint16_t coverage = _table.read_uint16();
		// The high byte is the subtable format; only format 0 is a plain list of pairs.
		if ((coverage >> 8) == 0)
		{
			load_pairs();
		}
		// A length too short to hold the header would never move on.
		_table.seek(start + ((len < 6) ? 6 : len));
	}
}

void FontTableKern::load_kerning_v1()
{
	_table.read_uint16();
	const uint32_t nbr_sub = _table.read_uint32();
	for (uint32_t i = 0; i < nbr_sub && !_table.is_broken(); ++i)
	{
		const long start = _table.tell();
		const uint32_t len = _table.read_uint32();
		const uint16_t coverage = _table.read_uint16();
		_table.read_uint16();  // tuple index
		if (coverage == 0)
		{
			load_pairs();
		}
		_table.seek(start + ((len < 8) ? 8 : long(len)));
	}
}

void FontTableKern::load_pairs()
{
	const uint16_t nbr_pairs = _table.read_uint16();
	// These three words help a binary search in the raw table, which the map makes needless.
	_table.read_uint16();
	_table.read_uint16();
	_table.read_uint16();
	for (uint16_t p = 0; p < nbr_pairs && !_table.is_broken(); ++p)
	{
		const uint32_t left = _table.read_uint16();
		const uint32_t right = _table.read_uint16();
		const int16_t value = static_cast<int16_t>(_table.read_uint16());
		// The key packs both glyphs: left 3 and right 5 give 3 * 65536 + 5 = 196613. A value of
		// -100 at 1000 units per EM and size 20 becomes -2 pixels. A pair met again replaces the
		// earlier value.
		_kerning_map[(left << 16) | right] = float(value) / float(_units_per_em) * _size;
	}
}

bool FontTableKern::find(float& k, Glyph const& left, Glyph const& right) const
{
	// Glyph 0 stands for a missing glyph and is not kerned. Larger ids than 65535 would spill into
	// the other half of the key and match a wrong pair.
	if (left._gid == 0 || right._gid == 0 || left._gid >= 65536 || right._gid >= 65536)
	{
		return false;
	}
	auto it = _kerning_map.find((left._gid << 16) | right._gid);
	if (it == _kerning_map.end())
	{
		return false;
	}
	k = it->second;
	return true;
}

void FontTableKern::measure(TypescriptMeasure& measure, std::vector<Glyph> const& glyphs, unsigned long begin, unsigned long end) const
{
	// Comparing i + 1 with end, not i with end - 1, keeps an empty range at 0 from wrapping round.
	for (unsigned long i = begin; i + 1 < end; ++i)
	{
		float k = 0;
		if (find(k, glyphs[i], glyphs[i + 1]))
		{
			measure._width += k;
		}
	}
}

void FontTableKern::process_position(TypescriptMeasure& measure, std::vector<Glyph>& glyphs, unsigned long begin, unsigned long end) const
{
	// Kerning adds up along the run: with -1 between the first two glyphs and -2 between the next
	// two, the third glyph moves by -3.
	float total = 0;
	for (unsigned long i = begin; i + 1 < end; ++i)
	{
		float k = 0;
		if (find(k, glyphs[i], glyphs[i + 1]))
		{
			total += k;
			glyphs[i + 1]._advance += k;
			measure._width += k;
			measure._max_x += k;
		}
		glyphs[i + 1]._x += total;
	}
}

}  // namespace brn::zwin
