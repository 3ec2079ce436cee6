#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zwin/Glyph.h"
#include "brn/zwin/Scripture.h"

#include <cstdint>
#include <vector>

namespace brn::zwin
{

class Color;
class GlyphRange;
class GraphicContextInterface;

// Lays one closed Scripture out into lines of runs of positioned glyphs, draws
// them and answers caret, selection and hit-test questions. Runs stand in
// logical order from left to right; only the characters of a right-to-left
// run are reversed. Pixels, y downward; glyphs stand on their line's baseline.
class Typesetter
{
public:
	class Char
	{
	public:
		int32_t _code = 0;
		unsigned long _glyph = 0;
	};

	class Run
	{
	public:
		unsigned long _begin = 0;
		unsigned long _end = 0;
		unsigned long _glyph_begin = 0;
		unsigned long _glyph_end = 0;
		float _ascent = 0;
		float _descent = 0;
		float _leading = 0;
		float _width = 0;
		bool _image_flag = false;
		float _ink_left = 0;
		float _ink_right = 0;
		float _ink_top = 0;
		float _ink_bottom = 0;
	};

	class LineInfo
	{
	public:
		float get_height() const { return _space_above + _ascent + _descent + _leading + _space_below; }

		std::vector<Run> _runs;
		float _space_above = 0;
		float _ascent = 0;
		float _descent = 0;
		float _leading = 0;
		float _space_below = 0;
		float _width = 0;
		float _ink_left = 0;
		float _ink_right = 0;
		float _ink_top = 0;
		float _ink_bottom = 0;
		bool _empty_last_line_flag = false;
		unsigned long _begin = 0;
		unsigned long _end = 0;
		bool _rtl_flag = false;
	};

	typedef std::vector<LineInfo>::const_iterator LineIterator;

	explicit Typesetter(Scripture& scripture);
	virtual ~Typesetter() = default;

	Typesetter(Typesetter const&) = delete;
	Typesetter& operator=(Typesetter const&) = delete;

	float suggest_line_break(unsigned long& break_pos, float& height, unsigned long start, float max_width);
	LineInfo const& layout_line(Scripture::Range const& range, float max_width, bool flag, LineInfo const* prev_ptr);
	// Forgets the laid-out lines, so that a new layout replaces them.
	void clear_lines() { _lines.clear(); }
	LineIterator begin_line() const { return _lines.begin(); }
	LineIterator end_line() const { return _lines.end(); }

	void draw(GraphicContextInterface& context, zgeo::Point const& origin, LineInfo const& line) const;
	void draw(GraphicContextInterface& context, zgeo::Point const& origin, Run const& run) const;
	void draw_caret(GraphicContextInterface& context, unsigned long pos, zgeo::Point origin, Color const& color) const;
	bool get_selection_location(zgeo::Point& location, float& width, unsigned long pos, zgeo::Point origin) const;

	unsigned long location_to_position(zgeo::Point point) const;
	unsigned long location_to_position(LineInfo const& line, zgeo::Point point, bool last_line) const;
	unsigned long location_to_position(Run const& run, zgeo::Point point) const;

	void measure(float& width, float& trailing, float& ascent, float& descent, Scripture::Range const& range);
	void measure(float& width, float& trailing, float& ascent, float& descent, Scripture::Range const& range, Run const& run);
	void layout_run(Run& out, float& pen_x, Scripture::Range const& range, Run const& source);
	// The run-table entry holding pos; the table's size when none does.
	unsigned long find_run(unsigned long pos) const;

	Glyph& get_glyph(unsigned long index) { return _glyphs[index]; }
	std::vector<Glyph> const& get_glyphs() const { return _glyphs; }
	std::vector<Run> const& get_runs() const { return _runs; }
	unsigned long get_slot(unsigned long char_index) const { return _slot_map[char_index]; }
	// The glyph that shows a character.
	unsigned long get_glyph_index(unsigned long char_index) const;
	void erase_glyph(unsigned long index, GlyphRange& range);

	void preprocess();
	void process_bidi_cmap();

private:
	bool find_holding_line(float& y, LineInfo const*& line_ptr, unsigned long pos, float origin_y) const;
	void glyph_bounds(unsigned long& lo, unsigned long& hi, Scripture::Range const& range) const;

	Scripture& _scripture;
	std::vector<unsigned long> _slot_map;
	std::vector<Char> _chars;
	std::vector<Run> _runs;
	std::vector<Glyph> _glyphs;
	std::vector<LineInfo> _lines;
};

}  // namespace brn::zwin
