/*
 * Models the parts of an OpenType GSUB table that replace glyphs: a lookup holds subtables, and
 * each subtable owns the coverage that selects its glyphs. Coverage::process tells whether a glyph
 * takes part and passes back its coverage index, and STLookUp::process takes that index to find
 * the replacement for the glyph at a position in the run. The single formats replace one glyph by
 * one, the ligature format replaces several by one. The byte offsets of the script, feature and
 * lookup lists are kept as members, so the private readers share them along with the table itself.
 */
#pragma once

#include "brn/mem/SharedPtr.h"
#include "brn/zwin/freetype/FontTable.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <vector>

namespace brn::zwin
{

class GlyphRange;
class Typesetter;

// The single and ligature substitutions of a face's "GSUB" table, applied to
// the glyphs of a run under the features "init", "medi", "fina", "isol" and
// "liga" of each script's default language system.
class FontTableGlyphSubstitution
{
public:
	class Coverage
	{
	public:
		virtual ~Coverage() = default;
		// The answer is separate from the index because 0 is a valid coverage index, the one of
		// the first covered glyph.
		virtual bool process(unsigned short& index, unsigned gid) const = 0;
	};

	class CoverageFormat1
	:	public Coverage
	{
	public:
		bool process(unsigned short& index, unsigned gid) const override;
		std::map<uint16_t, uint16_t> _index_map;
	};

	class CoverageFormat2
	:	public Coverage
	{
	public:
		// A range stores no first glyph, so the map key has to supply it. By the OpenType rule a
		// range of glyphs 10 to 14 with start index 3 gives glyph 12 the index 3 + 12 - 10 = 5.
		class Range
		{
		public:
			uint16_t _end = 0;
			uint16_t _start_index = 0;
		};
		bool process(unsigned short& index, unsigned gid) const override;
		std::map<uint16_t, Range> _range_map;
	};

	class STLookUp
	{
	public:
		explicit STLookUp(Coverage* coverage_ptr) : _coverage_ptr(coverage_ptr) {}
		// The subtable owns its coverage; copying is deleted because two copies would delete the
		// same one.
		virtual ~STLookUp() { delete _coverage_ptr; }
		STLookUp(STLookUp const&) = delete;
		STLookUp& operator=(STLookUp const&) = delete;

		virtual void process(Typesetter& typesetter, GlyphRange& range, unsigned short coverage_index, unsigned long glyph_pos) const = 0;

		Coverage* _coverage_ptr = nullptr;
	};

	class STLookUpSingleFormat1
	:	public STLookUp
	{
	public:
		using STLookUp::STLookUp;
		void process(Typesetter& typesetter, GlyphRange& range, unsigned short coverage_index, unsigned long glyph_pos) const override;
		// OpenType adds the delta modulo 65536, so a negative one fits an unsigned field: -3 is
		// kept as 65533 and turns glyph 10 into glyph 7.
		uint16_t _delta = 0;
	};

	class STLookUpSingleFormat2
	:	public STLookUp
	{
	public:
		using STLookUp::STLookUp;
		void process(Typesetter& typesetter, GlyphRange& range, unsigned short coverage_index, unsigned long glyph_pos) const override;
		std::vector<uint16_t> _substitutes;
	};

	class STLookUpLigatureFormat1
	:	public STLookUp
	{
	public:
		class Ligature
		{
		public:
			uint16_t _glyph = 0;
			// In the OpenType table this list starts at the second glyph, since the coverage has
			// already matched the first.
			std::vector<uint16_t> _components;
		};
		using STLookUp::STLookUp;
		void process(Typesetter& typesetter, GlyphRange& range, unsigned short coverage_index, unsigned long glyph_pos) const override;
		std::vector<std::vector<Ligature>> _sets;
	};

	class LookUp
	{
	public:
		virtual ~LookUp() = default;
		uint32_t _tag = 0;
		std::vector<mem::SharedPtr<STLookUp>> _subtables;
	};

	explicit FontTableGlyphSubstitution(FT_Face face);
	// From the table's bytes, for checks of the reader alone.
	explicit FontTableGlyphSubstitution(std::vector<uint8_t> data);
	virtual ~FontTableGlyphSubstitution() = default;

	void process_substitution(Typesetter& typesetter, GlyphRange& range) const;

	std::vector<mem::SharedPtr<LookUp>> const& get_lookups() const { return _lookups; }

private:
	void read();
	void read_lookup_list_table();
	void read_script_list_table();
	void read_feature_list_table(unsigned short feature_index);
	Coverage* read_coverage(long position);
	STLookUp* read_single();
	STLookUp* read_alternate();
	STLookUp* read_ligature();
	STLookUp* read_rev_chaining_context_single();
	STLookUp* read_subtable(uint16_t type);

	FontTable _table;
	uint16_t _script_list = 0;
	uint16_t _feature_list = 0;
	uint16_t _lookup_list = 0;
	std::vector<mem::SharedPtr<LookUp>> _lookups;
};

}  // namespace brn::zwin
