/*
 * Turns the characters of a Scripture into glyphs, runs and lines, draws them, and maps between
 * text positions and points. The constructor fills the shared tables: characters map to slots,
 * which stand in left-to-right order, and glyphs start one per slot until font substitution erases
 * some. The caller then takes a break position from suggest_line_break and passes the range to
 * layout_line, which positions the glyphs and appends to _lines. Caret, selection and hit testing
 * read those stored lines.
 */
#include "brn/zwin/Typesetter.h"

#include "brn/txt/unicode/CharData.h"
#include "brn/txt/unicode/LineBreakProp.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Color.h"
#include "brn/zwin/GlyphRange.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/TypescriptMeasure.h"
#include "brn/zwin/freetype/Font.h"
#include "brn/zwin/opengl/Image.h"

#include <algorithm>

namespace brn::zwin
{

namespace
{

constexpr int CATEG_MAJOR_SEPARATOR = 5;

}  // namespace

Typesetter::Typesetter(Scripture& scripture)
:	_scripture(scripture)
{
	preprocess();
}

void Typesetter::preprocess()
{
	process_bidi_cmap();
	for (unsigned long p = 0; p < _scripture.size(); )
	{
		const unsigned long q = std::max(_scripture.get_next_run(p), p + 1);
		const unsigned long r = find_run(p);
		Font const* font_ptr = _scripture.get_font(p);
		if (r < _runs.size() && !_runs[r]._image_flag && font_ptr != nullptr)
		{
			GlyphRange range;
			// Looked up anew for each run, because erasures in earlier runs have shifted the
			// indices. In a right-to-left run the first character has the highest index, hence min
			// and max.
			const unsigned long a = get_glyph_index(p);
			const unsigned long b = get_glyph_index(q - 1);
			range._begin = uint32_t(std::min(a, b));
			range._end = uint32_t(std::max(a, b) + 1);
			font_ptr->process_substitution(*this, range);
		}
		p = q;
	}
	// A ligature ending its run leaves the characters of its erased glyphs
	// naming the glyph after the run: they go back to the run's last glyph.
	for (Run const& run : _runs)
	{
		for (unsigned long c = run._begin; c < run._end; ++c)
		{
			Char& ch = _chars[_slot_map[c]];
			// The second test spares a run left without glyphs, where _glyph_end - 1 would name a
			// glyph outside the run.
			if (ch._glyph >= run._glyph_end && run._glyph_end > run._glyph_begin)
			{
				ch._glyph = run._glyph_end - 1;
			}
		}
	}
}

void Typesetter::process_bidi_cmap()
{
	const unsigned long n = _scripture.size();
	_slot_map.assign(n, 0);
	_chars.assign(n, Char());
	_glyphs.assign(n, Glyph());
	_runs.clear();
	for (unsigned long p = 0; p < n; )
	{
		const unsigned long q = std::max(_scripture.get_next_run(p), p + 1);
		Font const* font_ptr = _scripture.get_font(p);
		Run run;
		run._begin = p;
		run._end = q;
		run._glyph_begin = p;
		run._glyph_end = q;
		if (font_ptr != nullptr)
		{
			run._ascent = font_ptr->get_ascent();
			run._descent = font_ptr->get_descent();
			run._leading = font_ptr->get_leading();
		}
		else
		{
			run._image_flag = true;
			for (unsigned long c = p; c < q; ++c)
			{
				Image const* img_ptr = _scripture.get_image(c);
				if (img_ptr != nullptr)
				{
					run._ascent = std::max(run._ascent, float(img_ptr->get_height()));
				}
			}
		}
		_runs.push_back(run);
		const bool rtl = (_scripture.get_direction(p) != 0);
		for (unsigned long k = 0; k < q - p; ++k)
		{
			const unsigned long c = p + k;
			// For a right-to-left run with p = 4 and q = 8, character 4 goes to slot 7 and
			// character 7 to slot 4.
			const unsigned long s = rtl ? q - 1 - k : c;
			_slot_map[c] = s;
		}
		for (unsigned long s = p; s < q; ++s)
		{
			const unsigned long c = rtl ? p + (q - 1 - s) : s;
			const long code = _scripture.get_char(c);
			_chars[s]._code = int32_t(code);
			_chars[s]._glyph = s;
			Glyph& g = _glyphs[s];
			g._gid = (font_ptr != nullptr) ? font_ptr->get_gid(code) : 0;
			g._slot = uint32_t(s);
			g._char_index = uint32_t(c);
			g._rtl = rtl;
			g._separator = ((txt::unicode::CharData::get_categ(code) >> 4) == CATEG_MAJOR_SEPARATOR);
		}
		// A separate pass, since the right edge test reads the next glyph's separator flag, which
		// must be set by then.
		for (unsigned long s = p; s < q; ++s)
		{
			Glyph& g = _glyphs[s];
			const bool left_edge = (s == p || _glyphs[s - 1]._separator);
			const bool right_edge = (s == q - 1 || _glyphs[s + 1]._separator);
			if (left_edge)
			{
				(g._rtl ? g._word_end : g._word_start) = true;
			}
			if (right_edge)
			{
				(g._rtl ? g._word_start : g._word_end) = true;
			}
		}
		p = q;
	}
}

unsigned long Typesetter::find_run(unsigned long pos) const
{
	for (unsigned long r = 0; r < _runs.size(); ++r)
	{
		if (_runs[r]._begin <= pos && pos < _runs[r]._end)
		{
			return r;
		}
	}
	return _runs.size();
}

unsigned long Typesetter::get_glyph_index(unsigned long char_index) const
{
	return _chars[_slot_map[char_index]]._glyph;
}

// Removes one glyph and closes the gap in the other tables. Slots are not renumbered, so a glyph's
// _slot still finds its entry in _chars after earlier erasures.
void Typesetter::erase_glyph(unsigned long index, GlyphRange& range)
{
	const unsigned long slot = _glyphs[index]._slot;
	_glyphs.erase(_glyphs.begin() + index);
	// Only slots behind the erased one move. Erasing glyph 1 of 3 lowers slot 2 from glyph 2 to 1,
	// while slot 1 keeps 1 and so names the glyph that moved up.
	for (unsigned long s = slot + 1; s < _chars.size(); ++s)
	{
		if (_chars[s]._glyph > 0)
		{
			--_chars[s]._glyph;
		}
	}
	for (Run& run : _runs)
	{
		if (run._glyph_begin > index)
		{
			--run._glyph_begin;
			--run._glyph_end;
		}
		else if (index < run._glyph_end)
		{
			--run._glyph_end;
		}
	}
	// The caller's range shrinks along with the table, so its end does not reach into the next
	// run.
	--range._end;
}

// Gives the half-open glyph interval of a character range in either direction. The range must not
// be empty, as _last - 1 is looked up, and must stay within one run.
void Typesetter::glyph_bounds(unsigned long& lo, unsigned long& hi, Scripture::Range const& range) const
{
	const unsigned long a = get_glyph_index(range._first);
	const unsigned long b = get_glyph_index(range._last - 1);
	lo = std::min(a, b);
	hi = std::max(a, b) + 1;
}

// Measures a range lying in one run. Separator width is reported apart, in trailing, so that a
// caller can leave it out at a line end. An empty range zeroes both widths but leaves ascent and
// descent alone.
void Typesetter::measure(float& width, float& trailing, float& ascent, float& descent, Scripture::Range const& range, Run const& /*run*/)
{
	width = 0;
	trailing = 0;
	if (range._first >= range._last)
	{
		return;
	}
	Font const* font_ptr = _scripture.get_font(range._first);
	if (font_ptr != nullptr)
	{
		ascent = font_ptr->get_ascent();
		descent = font_ptr->get_descent();
		unsigned long lo = 0;
		unsigned long hi = 0;
		glyph_bounds(lo, hi, range);
		TypescriptMeasure m;
		font_ptr->measure(m, _glyphs, lo, hi);
		width = m._width;
		trailing = m._separator_width;
	}
	else
	{
		ascent = 0;
		descent = 0;
		for (unsigned long c = range._first; c < range._last; ++c)
		{
			Image const* img_ptr = _scripture.get_image(c);
			if (img_ptr != nullptr)
			{
				ascent = std::max(ascent, float(img_ptr->get_height()));
				width += float(img_ptr->get_width());
			}
		}
	}
}

void Typesetter::measure(float& width, float& trailing, float& ascent, float& descent, Scripture::Range const& range)
{
	width = 0;
	trailing = 0;
	unsigned long h = range._first;
	unsigned long r = find_run(h);
	while (h < range._last && r < _runs.size())
	{
		const unsigned long e = std::min(_runs[r]._end, range._last);
		float w = 0;
		float t = 0;
		float a = 0;
		float d = 0;
		measure(w, t, a, d, Scripture::Range(h, e), _runs[r]);
		// Trailing space of the earlier piece becomes inner space once another follows: pieces of
		// 30 + 4 and 20 + 5 give width 54 and trailing 5. Ascent and descent are only raised, so
		// the caller must initialise them.
		width = trailing + width + w;
		trailing = t;
		ascent = std::max(ascent, a);
		descent = std::max(descent, d);
		h = e;
		++r;
	}
}

// Fills a line greedily, one breakable piece at a time, up to the next explicit break. The
// returned width leaves out the trailing space, and the height leaves out the leading.
float Typesetter::suggest_line_break(unsigned long& break_pos, float& height, unsigned long start, float max_width)
{
	break_pos = 0;
	height = 0;
	if (_scripture.size() == 0)
	{
		return 0;
	}
	const unsigned long b = _scripture.get_next_explicit_break(start);
	if (start < b)
	{
		unsigned long c = start;
		float sum = 0;
		float best = 0;
		float asc = 0;
		float desc = 0;
		unsigned long f = 0;
		do
		{
			f = _scripture.get_next_possible_line_break(c);
			float w = 0;
			float t = 0;
			float a = 0;
			float d = 0;
			measure(w, t, a, d, Scripture::Range(c, f));
			// The trailing space of the piece under test may hang over the margin. With a maximum
			// of 100 and pieces of 40 + 5, 50 + 5 and 20 + 0, 40 and 95 fit but 100 + 20 does not,
			// so 95 is returned.
			if (max_width < sum + w)
			{
				break;
			}
			best = sum + w;
			sum += w + t;
			asc = std::max(asc, a);
			desc = std::max(desc, d);
			c = f;
		}
		while (f < b);
		if (c > start)
		{
			break_pos = c;
			height = asc + desc;
			return best;
		}
	}
	// Reached when no piece was accepted: the first one is taken whole, even if wider than
	// max_width, so that the caller still moves forward.
	const unsigned long f = _scripture.get_next_possible_line_break(start);
	float w = 0;
	float t = 0;
	float a = 0;
	float d = 0;
	measure(w, t, a, d, Scripture::Range(start, f));
	break_pos = f;
	height = a + d;
	return w;
}

void Typesetter::layout_run(Run& out, float& pen_x, Scripture::Range const& range, Run const& source)
{
	out = Run();
	out._begin = range._first;
	out._end = range._last;
	glyph_bounds(out._glyph_begin, out._glyph_end, range);
	out._ascent = source._ascent;
	out._descent = source._descent;
	out._leading = source._leading;
	Font const* font_ptr = _scripture.get_font(range._first);
	if (font_ptr != nullptr)
	{
		TypescriptMeasure m;
		font_ptr->process_position(m, _glyphs, out._glyph_begin, out._glyph_end);
		out._width = m._width + m._separator_width;
		out._ink_left = m._min_x;
		// Ink past the run's width: with a width of 50 and ink up to 52 this is 2; it is negative
		// when the ink ends earlier.
		out._ink_right = m._max_x - out._width;
		out._ink_top = m._min_y;
		out._ink_bottom = m._max_y;
		pen_x += out._width;
	}
	else
	{
		float x = 0;
		for (unsigned long i = out._glyph_begin; i < out._glyph_end; ++i)
		{
			Glyph& g = _glyphs[i];
			Image const* img_ptr = _scripture.get_image(g._char_index);
			const float w = (img_ptr != nullptr) ? float(img_ptr->get_width()) : 0.f;
			// Relative to the run's left edge; drawing adds the widths of the runs before it.
			g._x = x;
			g._advance = w;
			x += w;
		}
		out._width = x;
		pen_x = x;
		out._ink_top = -out._ascent;
		out._ink_bottom = out._descent;
	}
}

Typesetter::LineInfo const& Typesetter::layout_line(Scripture::Range const& range, float /*max_width*/, bool /*flag*/, LineInfo const* /*prev_ptr*/)
{
	_lines.emplace_back();
	// Kept because the push_back below may move the lines in memory and invalidate the reference
	// line.
	const unsigned long line_index = _lines.size() - 1;
	LineInfo& line = _lines.back();
	line._begin = range._first;
	line._end = range._last;
	float pen_x = 0;
	for (unsigned long h = range._first; h < range._last; )
	{
		const unsigned long e = std::min(std::max(_scripture.get_next_run(h), h + 1), range._last);
		const unsigned long r = find_run(h);
		if (r >= _runs.size())
		{
			break;
		}
		Run piece;
		layout_run(piece, pen_x, Scripture::Range(h, e), _runs[r]);
		const bool first = line._runs.empty();
		line._ascent = std::max(line._ascent, piece._ascent);
		line._descent = std::max(line._descent, piece._descent);
		line._leading = std::max(line._leading, piece._leading);
		line._width += piece._width;
		// The first piece sets the ink box outright; folding it into the initial zeros would
		// stretch the box to the baseline.
		if (first)
		{
			line._ink_left = piece._ink_left;
			line._ink_top = piece._ink_top;
			line._ink_bottom = piece._ink_bottom;
		}
		line._ink_right = piece._ink_right;
		line._ink_top = std::min(line._ink_top, piece._ink_top);
		line._ink_bottom = std::max(line._ink_bottom, piece._ink_bottom);
		line._runs.push_back(piece);
		h = e;
	}
	const unsigned long n = _scripture.size();
	// Text ending in a hard break gets one more, empty line, so that a caret at position n has
	// somewhere to stand. Having no glyphs, it borrows the metrics of the line before.
	if (n > 0 && range._last == n)
	{
		const int cls = txt::unicode::CharData::get_line_break_prop(_scripture.get_char(n - 1));
		if (cls == txt::unicode::LineBreakProp_BK || cls == txt::unicode::LineBreakProp_CR
			|| cls == txt::unicode::LineBreakProp_LF || cls == txt::unicode::LineBreakProp_NL)
		{
			LineInfo empty;
			empty._begin = n;
			empty._end = n;
			empty._ascent = line._ascent;
			empty._descent = line._descent;
			empty._leading = line._leading;
			empty._rtl_flag = line._rtl_flag;
			empty._empty_last_line_flag = true;
			_lines.push_back(empty);
		}
	}
	return _lines[line_index];
}

void Typesetter::draw(GraphicContextInterface& context, zgeo::Point const& origin, LineInfo const& line) const
{
	float x = 0;
	for (Run const& run : line._runs)
	{
		draw(context, origin + zgeo::Point(x, 0), run);
		x += run._width;
	}
}

void Typesetter::draw(GraphicContextInterface& context, zgeo::Point const& origin, Run const& run) const
{
	Font const* cur_font_ptr = nullptr;
	Font::Glyphs const* glyphs_ptr = nullptr;
	for (unsigned long i = run._glyph_begin; i < run._glyph_end && i < _glyphs.size(); ++i)
	{
		Glyph const& g = _glyphs[i];
		const unsigned long c = g._char_index;
		const zgeo::Point pen = origin + zgeo::Point(g._x, g._y);
		Font const* font_ptr = _scripture.get_font(c);
		if (font_ptr == nullptr)
		{
			Image const* img_ptr = _scripture.get_image(c);
			if (img_ptr != nullptr)
			{
				context.draw(*img_ptr, pen);
			}
			continue;
		}
		if (font_ptr != cur_font_ptr)
		{
			cur_font_ptr = font_ptr;
			glyphs_ptr = &font_ptr->get_glyphs(context);
		}
		zgeo::Point offset;
		Image const& mask = glyphs_ptr->get_glyph_mask(offset, g._gid);
		const zgeo::Point p = pen + offset;
		const unsigned char style = _scripture.get_char_style(c);
		Color const& second = _scripture.get_second_color(c);
		// Styles 1 and 2 put copies in the second colour beneath the glyph, one pixel up and down,
		// and for 2 also left and right. The main colour comes last so that it covers them.
		if (style == 1 || style == 2)
		{
			context.draw(mask, p + zgeo::Point(0, 1), second);
			context.draw(mask, p - zgeo::Point(0, 1), second);
		}
		if (style == 2)
		{
			context.draw(mask, p + zgeo::Point(1, 0), second);
			context.draw(mask, p - zgeo::Point(1, 0), second);
		}
		context.draw(mask, p, _scripture.get_color(c));
	}
}

bool Typesetter::find_holding_line(float& y, LineInfo const*& line_ptr, unsigned long pos, float origin_y) const
{
	y = origin_y;
	for (unsigned long l = 0; l < _lines.size(); ++l)
	{
		LineInfo const& line = _lines[l];
		const bool open_end = (line._begin == line._end || l + 1 == _lines.size());
		if (line._begin <= pos && (open_end || pos < line._end))
		{
			line_ptr = &line;
			return true;
		}
		y += line.get_height();
	}
	return false;
}

// Finds the baseline point and advance of the glyph showing pos, with origin at the top left of
// the layout. The end of the text lies in no run, so it gives false.
bool Typesetter::get_selection_location(zgeo::Point& location, float& width, unsigned long pos, zgeo::Point origin) const
{
	float y = 0;
	LineInfo const* line_ptr = nullptr;
	if (!find_holding_line(y, line_ptr, pos, origin._y))
	{
		return false;
	}
	float x = 0;
	for (Run const& run : line_ptr->_runs)
	{
		if (run._begin <= pos && pos < run._end)
		{
			Glyph const& g = _glyphs[get_glyph_index(pos)];
			location = zgeo::Point(origin._x + x + g._x, y + line_ptr->_space_above + line_ptr->_ascent);
			width = g._advance;
			return true;
		}
		x += run._width;
	}
	return false;
}

void Typesetter::draw_caret(GraphicContextInterface& context, unsigned long pos, zgeo::Point origin, Color const& color) const
{
	context.save_graphic_state();
	context.set_fill_color(color);
	if (_lines.empty())
	{
		Font const* font_ptr = _scripture.get_main_state_font();
		if (font_ptr != nullptr)
		{
			context.fill(zgeo::Rect(origin._x, origin._y, 1, font_ptr->get_ascent() + font_ptr->get_descent()));
		}
		context.restore_graphic_state();
		return;
	}
	float y = 0;
	LineInfo const* line_ptr = nullptr;
	if (find_holding_line(y, line_ptr, pos, origin._y))
	{
		const float top = y + line_ptr->_space_above;
		const float h = line_ptr->_ascent + line_ptr->_descent;
		bool found = false;
		float x = 0;
		if (pos < _scripture.size())
		{
			for (Run const& run : line_ptr->_runs)
			{
				if (run._begin <= pos && pos < run._end)
				{
					x += _glyphs[get_glyph_index(pos)]._x;
					found = true;
					break;
				}
				x += run._width;
			}
		}
		else
		{
			// At the end of the text the caret goes behind the last glyph: the widths of all runs
			// but the last, plus that glyph's position and advance. An empty line has no runs and
			// leaves it at the left.
			found = true;
			auto const& runs = line_ptr->_runs;
			if (!runs.empty())
			{
				for (unsigned long r = 0; r + 1 < runs.size(); ++r)
				{
					x += runs[r]._width;
				}
				Run const& last = runs.back();
				if (last._glyph_end > last._glyph_begin)
				{
					Glyph const& g = _glyphs[last._glyph_end - 1];
					x += g._x + g._advance;
				}
			}
		}
		if (found)
		{
			context.fill(zgeo::Rect(origin._x + x, top, 1, h));
		}
	}
	context.restore_graphic_state();
}

unsigned long Typesetter::location_to_position(zgeo::Point point) const
{
	if (_lines.empty())
	{
		return 0;
	}
	// y is kept relative to the baseline of the line being tried. If both lines have ascent 10,
	// descent 3 and leading 2, a point at 20 starts as 10, exceeds 5, becomes 10 - 15 = -5 and
	// falls in the second line.
	float y = point._y - _lines[0]._space_above - _lines[0]._ascent;
	for (unsigned long l = 0; l < _lines.size(); ++l)
	{
		LineInfo const& line = _lines[l];
		const bool last = (l + 1 == _lines.size());
		const float below = line._descent + line._leading + line._space_below;
		if (y <= below || last)
		{
			return location_to_position(line, zgeo::Point(point._x, y), last);
		}
		y -= below + _lines[l + 1]._space_above + _lines[l + 1]._ascent;
	}
	return 0;
}

unsigned long Typesetter::location_to_position(LineInfo const& line, zgeo::Point point, bool last_line) const
{
	const unsigned long first = line._begin;
	unsigned long last = line._end;
	// The end of an inner line is the start of the next, so the last position offered is one less:
	// 4 for a line from 0 to 5.
	if (!last_line && last > first)
	{
		--last;
	}
	if (point._x <= 0)
	{
		return line._rtl_flag ? last : first;
	}
	float x = point._x;
	for (Run const& run : line._runs)
	{
		if (x < run._width)
		{
			const unsigned long pos = location_to_position(run, zgeo::Point(x, point._y));
			return std::clamp(pos, first, last);
		}
		x -= run._width;
	}
	return line._rtl_flag ? first : last;
}

unsigned long Typesetter::location_to_position(Run const& run, zgeo::Point point) const
{
	float x = point._x;
	for (unsigned long i = run._glyph_begin; i < run._glyph_end && i < _glyphs.size(); ++i)
	{
		Glyph const& g = _glyphs[i];
		if (x < g._advance)
		{
			// The nearer edge of the glyph wins. For character 4 with advance 10 and x = 3,
			// left-to-right text gives 4, but right-to-left text gives 5, as its left edge is the
			// later one.
			const bool left_half = (x < g._advance / 2);
			return (left_half != g._rtl) ? g._char_index : g._char_index + 1;
		}
		x -= g._advance;
	}
	return 0;
}

}  // namespace brn::zwin
