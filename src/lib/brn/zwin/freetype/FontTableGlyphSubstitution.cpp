/*
 * Reads a font's GSUB table into lookups and applies some of them to a range of glyphs. Reading
 * takes the lookups first, then the scripts, whose default language systems lead to the features
 * that give lookups their tags. A lookup holds subtables, which pair a coverage, deciding whether
 * a glyph is affected and at what index, with a substitution that may use the index.
 * process_substitution takes the lookups in file order, so a later one sees the glyphs left by
 * earlier ones. A font without the table, or with a broken one, changes nothing.
 */
#include "brn/zwin/freetype/FontTableGlyphSubstitution.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Glyph.h"
#include "brn/zwin/GlyphRange.h"
#include "brn/zwin/Typesetter.h"

#include FT_TRUETYPE_TAGS_H

namespace brn::zwin
{

namespace
{

// Lookups under other tags are read but not run. These are OpenType's joining forms and standard
// ligatures.
constexpr uint32_t APPLIED_TAGS[] = {
	Glyph::make_tag("init"), Glyph::make_tag("medi"), Glyph::make_tag("fina"),
	Glyph::make_tag("isol"), Glyph::make_tag("liga")
};

bool is_applied(uint32_t tag)
{
	for (uint32_t t : APPLIED_TAGS)
	{
		if (t == tag)
		{
			return true;
		}
	}
	return false;
}

}  // namespace

bool FontTableGlyphSubstitution::CoverageFormat1::process(unsigned short& index, unsigned gid) const
{
	auto it = _index_map.find(static_cast<uint16_t>(gid));
	if (it == _index_map.end())
	{
		return false;
	}
	index = it->second;
	return true;
}

bool FontTableGlyphSubstitution::CoverageFormat2::process(unsigned short& index, unsigned gid) const
{
	const uint16_t g = static_cast<uint16_t>(gid);
	// upper_bound finds the first range starting after the glyph, so the one before it is the only
	// candidate when ranges do not overlap. For a range 20 to 25 with start index 5, glyph 22
	// gives 5 + 22 - 20 = 7, and glyph 26 lies past the end.
	auto it = _range_map.upper_bound(g);
	if (it == _range_map.begin())
	{
		index = 0;
		return false;
	}
	--it;
	if (g > it->second._end)
	{
		index = 0;
		return false;
	}
	index = static_cast<unsigned short>(it->second._start_index + g - it->first);
	return true;
}

void FontTableGlyphSubstitution::STLookUpSingleFormat1::process(Typesetter& typesetter, GlyphRange& /*range*/, unsigned short /*coverage_index*/, unsigned long glyph_pos) const
{
	Glyph& g = typesetter.get_glyph(glyph_pos);
	// Arithmetic is modulo 65536, which lets the unsigned delta go down: 65535 added to glyph 5
	// gives 4.
	g._gid = (g._gid + _delta) & 0xFFFFu;
}

void FontTableGlyphSubstitution::STLookUpSingleFormat2::process(Typesetter& typesetter, GlyphRange& /*range*/, unsigned short coverage_index, unsigned long glyph_pos) const
{
	if (coverage_index < _substitutes.size())
	{
		typesetter.get_glyph(glyph_pos)._gid = _substitutes[coverage_index];
	}
}

// Tries the ligatures of the covered glyph in file order and takes the first match, so a font has
// to list ffi before ff. The glyph at glyph_pos becomes the ligature and the matched components
// are erased.
void FontTableGlyphSubstitution::STLookUpLigatureFormat1::process(Typesetter& typesetter, GlyphRange& range, unsigned short coverage_index, unsigned long glyph_pos) const
{
	if (coverage_index >= _sets.size())
	{
		return;
	}
	const bool rtl = typesetter.get_glyph(glyph_pos)._rtl;
	for (auto const& lig : _sets[coverage_index])
	{
		const unsigned long n = lig._components.size();
		// Right to left, the components stand before the glyph. At position 2 of a range from 0 to
		// 3, two components fit backward (0 + 2 <= 2), but not forward (2 + 2 < 3 fails).
		const bool fits = rtl
			? (range._begin + n <= glyph_pos)
			: (glyph_pos + n < range._end);
		if (!fits)
		{
			continue;
		}
		bool match = true;
		for (unsigned long k = 1; k <= n && match; ++k)
		{
			const unsigned long p = rtl ? glyph_pos - k : glyph_pos + k;
			match = (static_cast<uint16_t>(typesetter.get_glyph(p)._gid) == lig._components[k - 1]);
		}
		if (!match)
		{
			continue;
		}
		typesetter.get_glyph(glyph_pos)._gid = lig._glyph;
		for (unsigned long k = 1; k <= n; ++k)
		{
			// Going forward, an erasure brings the next component to glyph_pos + 1; going
			// backward, the lower positions do not move, so k counts on.
			typesetter.erase_glyph(rtl ? glyph_pos - k : glyph_pos + 1, range);
		}
		return;
	}
}

FontTableGlyphSubstitution::FontTableGlyphSubstitution(FT_Face face)
{
	if (_table.open(face, TTAG_GSUB))
	{
		read();
	}
}

FontTableGlyphSubstitution::FontTableGlyphSubstitution(std::vector<uint8_t> data)
{
	_table.set_data(std::move(data));
	if (_table.size() > 0)
	{
		read();
	}
}

void FontTableGlyphSubstitution::read()
{
	_table.seek(0);
	// The version is passed over; the three list offsets at bytes 4, 6 and 8 count from the table
	// start.
	_table.read_uint32();
	_script_list = _table.read_uint16();
	_feature_list = _table.read_uint16();
	_lookup_list = _table.read_uint16();
	// Lookups come first: the feature reader writes tags into entries that have to exist already.
	read_lookup_list_table();
	read_script_list_table();
	// Offsets from the file pointed outside the table: nothing read is trusted.
	if (_table.is_broken())
	{
		_lookups.clear();
	}
}

void FontTableGlyphSubstitution::read_lookup_list_table()
{
	_table.seek(_lookup_list);
	const uint16_t nbr_lookups = _table.read_uint16();
	// The count comes from the file, so the loop also stops once a read has passed the end of the
	// table.
	for (uint16_t i = 0; i < nbr_lookups && !_table.is_broken(); ++i)
	{
		const uint16_t lookup_ofs = _table.read_uint16();
		// Saved after the offset is read, so restore lands on the next offset in the list.
		_table.save();
		// A lookup offset counts from the list and a subtable offset from its lookup: with the
		// list at 100 and offsets 20 and 8, the subtable is at 128.
		const long lookup_pos = long(_lookup_list) + lookup_ofs;
		_table.seek(lookup_pos);
		mem::SharedPtr<LookUp> lookup(new LookUp);
		const uint16_t type = _table.read_uint16();
		_table.read_uint16();  // flag
		const uint16_t nbr_sub = _table.read_uint16();
		for (uint16_t s = 0; s < nbr_sub && !_table.is_broken(); ++s)
		{
			const uint16_t sub_ofs = _table.read_uint16();
			_table.save();
			_table.seek(lookup_pos + sub_ofs);
			lookup->_subtables.push_back(mem::SharedPtr<STLookUp>(read_subtable(type)));
			_table.restore();
		}
		_table.read_uint16();
		// Pushed even when no subtable is usable, since features name lookups by their index in
		// this list.
		_lookups.push_back(lookup);
		_table.restore();
	}
}

FontTableGlyphSubstitution::STLookUp* FontTableGlyphSubstitution::read_subtable(uint16_t type)
{
	switch (type)
	{
	case 1: return read_single();
	case 3: return read_alternate();
	case 4: return read_ligature();
	case 8: return read_rev_chaining_context_single();
	// These kinds give a null subtable, which process_substitution skips.
	case 2:
	case 5:
	case 6:
	case 7:
		_table.read_uint16();
		_table.read_uint16();
		return nullptr;
	default:
		return nullptr;
	}
}

void FontTableGlyphSubstitution::read_script_list_table()
{
	_table.seek(_script_list);
	const uint16_t nbr_scripts = _table.read_uint16();
	for (uint16_t i = 0; i < nbr_scripts && !_table.is_broken(); ++i)
	{
		_table.read_uint32();  // tag
		const uint16_t script_ofs = _table.read_uint16();
		_table.save();
		const long script_pos = long(_script_list) + script_ofs;
		_table.seek(script_pos);
		const uint16_t def_ofs = _table.read_uint16();
		// Only the default language system of a script is followed; an offset of 0 means it has
		// none.
		if (def_ofs != 0)
		{
			_table.seek(script_pos + def_ofs);
			_table.read_uint16();  // lookup order
			_table.read_uint16();  // required feature
			const uint16_t nbr_features = _table.read_uint16();
			for (uint16_t f = 0; f < nbr_features && !_table.is_broken(); ++f)
			{
				read_feature_list_table(_table.read_uint16());
			}
		}
		_table.restore();
	}
}

void FontTableGlyphSubstitution::read_feature_list_table(unsigned short feature_index)
{
	_table.save();
	_table.seek(_feature_list);
	const uint16_t nbr_features = _table.read_uint16();
	if (feature_index < nbr_features)
	{
		// A feature record is a 4-byte tag and a 2-byte offset, and the records follow a 2-byte
		// count: index 3 starts 2 + 3 * 6 = 20 bytes in.
		_table.seek(long(_feature_list) + 2 + long(feature_index) * 6);
		const uint32_t tag = _table.read_uint32();
		const uint16_t feature_ofs = _table.read_uint16();
		_table.seek(long(_feature_list) + feature_ofs);
		_table.read_uint16();  // parameters
		const uint16_t nbr_indices = _table.read_uint16();
		for (uint16_t k = 0; k < nbr_indices && !_table.is_broken(); ++k)
		{
			const uint16_t lookup_index = _table.read_uint16();
			if (lookup_index < _lookups.size())
			{
				_lookups[lookup_index]->_tag = tag;
			}
		}
	}
	_table.restore();
}

// Leaves the position as it was, so callers go on with the field after the coverage offset.
// Returns null for an unknown format, and the subtable is then skipped.
FontTableGlyphSubstitution::Coverage* FontTableGlyphSubstitution::read_coverage(long position)
{
	_table.save();
	_table.seek(position);
	Coverage* cov_ptr = nullptr;
	const uint16_t format = _table.read_uint16();
	if (format == 1)
	{
		auto c = new CoverageFormat1;
		cov_ptr = c;
		const uint16_t nbr = _table.read_uint16();
		for (uint16_t k = 0; k < nbr && !_table.is_broken(); ++k)
		{
			c->_index_map.emplace(_table.read_uint16(), k);
		}
	}
	else if (format == 2)
	{
		auto c = new CoverageFormat2;
		cov_ptr = c;
		const uint16_t nbr = _table.read_uint16();
		for (uint16_t k = 0; k < nbr && !_table.is_broken(); ++k)
		{
			const uint16_t start = _table.read_uint16();
			CoverageFormat2::Range r;
			r._end = _table.read_uint16();
			r._start_index = _table.read_uint16();
			c->_range_map.emplace(start, r);
		}
	}
	_table.restore();
	return cov_ptr;
}

FontTableGlyphSubstitution::STLookUp* FontTableGlyphSubstitution::read_single()
{
	const long start = _table.tell();
	const uint16_t format = _table.read_uint16();
	const uint16_t cov_ofs = _table.read_uint16();
	if (format == 1)
	{
		auto st = new STLookUpSingleFormat1(read_coverage(start + cov_ofs));
		st->_delta = _table.read_uint16();
		return st;
	}
	if (format == 2)
	{
		auto st = new STLookUpSingleFormat2(read_coverage(start + cov_ofs));
		const uint16_t nbr = _table.read_uint16();
		for (uint16_t k = 0; k < nbr && !_table.is_broken(); ++k)
		{
			st->_substitutes.push_back(_table.read_uint16());
		}
		return st;
	}
	BRN_ZLOG(zlog::Debugger::Level_WARNING, "Single Substitution Format %1% not implemented", format);
	return nullptr;
}

FontTableGlyphSubstitution::STLookUp* FontTableGlyphSubstitution::read_alternate()
{
	const uint16_t format = _table.read_uint16();
	_table.read_uint16();
	BRN_ZLOG(zlog::Debugger::Level_WARNING, "Alternate Substitution Format %1% not implemented", format);
	return nullptr;
}

FontTableGlyphSubstitution::STLookUp* FontTableGlyphSubstitution::read_rev_chaining_context_single()
{
	const uint16_t format = _table.read_uint16();
	_table.read_uint16();
	BRN_ZLOG(zlog::Debugger::Level_WARNING, "Reverse Chaining Contextual Single Substitution Format %1% not implemented", format);
	return nullptr;
}

FontTableGlyphSubstitution::STLookUp* FontTableGlyphSubstitution::read_ligature()
{
	const long start = _table.tell();
	const uint16_t format = _table.read_uint16();
	const uint16_t cov_ofs = _table.read_uint16();
	if (format != 1)
	{
		BRN_ZLOG(zlog::Debugger::Level_WARNING, "Ligature Substitution Format %1% not implemented", format);
		return nullptr;
	}
	auto st = new STLookUpLigatureFormat1(read_coverage(start + cov_ofs));
	const uint16_t nbr_sets = _table.read_uint16();
	for (uint16_t i = 0; i < nbr_sets && !_table.is_broken(); ++i)
	{
		const uint16_t set_ofs = _table.read_uint16();
		_table.save();
		const long set_pos = start + set_ofs;
		_table.seek(set_pos);
		std::vector<STLookUpLigatureFormat1::Ligature> set;
		const uint16_t nbr_ligs = _table.read_uint16();
		for (uint16_t l = 0; l < nbr_ligs && !_table.is_broken(); ++l)
		{
			const uint16_t lig_ofs = _table.read_uint16();
			_table.save();
			_table.seek(set_pos + lig_ofs);
			STLookUpLigatureFormat1::Ligature lig;
			lig._glyph = _table.read_uint16();
			const uint16_t nbr_comp = _table.read_uint16();
			// The count includes the first glyph, which the coverage has already matched, so
			// reading starts at 1 and a count of 3 gives two components.
			for (uint16_t c = 1; c < nbr_comp && !_table.is_broken(); ++c)
			{
				lig._components.push_back(_table.read_uint16());
			}
			set.push_back(std::move(lig));
			_table.restore();
		}
		st->_sets.push_back(std::move(set));
		_table.restore();
	}
	return st;
}

void FontTableGlyphSubstitution::process_substitution(Typesetter& typesetter, GlyphRange& range) const
{
	if (range._begin >= range._end)
	{
		return;
	}
	const bool rtl = typesetter.get_glyph(range._begin)._rtl;
	for (auto const& lookup : _lookups)
	{
		if (!is_applied(lookup->_tag))
		{
			continue;
		}
		for (auto const& st : lookup->_subtables)
		{
			if (!st || st->_coverage_ptr == nullptr)
			{
				continue;
			}
			const auto visit = [&] (unsigned long pos) {
				Glyph const& g = typesetter.get_glyph(pos);
				unsigned short index = 0;
				// Both have to hold: the glyph carries the lookup's feature and the coverage lists
				// its id.
				if (g.has_feature(lookup->_tag) && st->_coverage_ptr->process(index, g._gid))
				{
					st->process(typesetter, range, index, pos);
				}
			};
			if (rtl)
			{
				for (long pos = long(range._end) - 1; pos >= long(range._begin) && pos < long(range._end); --pos)
				{
					visit(pos);
				}
			}
			else
			{
				// The end is read again at each step, as a ligature can shorten the range.
				for (unsigned long pos = range._begin; pos < range._end; ++pos)
				{
					visit(pos);
				}
			}
		}
	}
}

}  // namespace brn::zwin
