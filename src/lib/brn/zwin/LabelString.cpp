/*
 * Turns a UTF-8 text into a scripture in one font and colour, lays it out as one line and draws
 * it. The constructor fills the scripture inside an edit and only then builds the typesetter on
 * it. Measuring and drawing both go through update(), which does the layout once and then clears
 * the dirty flag.
 */
#include "brn/zwin/LabelString.h"

#include "brn/zwin/Color.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/Typesetter.h"
#include "brn/zwin/freetype/FontManager.h"

namespace brn::zwin
{

namespace
{

// Given as the available width, so that a label of ordinary length does not wrap.
constexpr float LINE_WIDTH = 1000000;

}  // namespace

LabelString::LabelString(std::string const& font_name, float size, std::string const& text, Color const& color)
:	_scripture_aptr(std::make_unique<Scripture>())
{
	Font* font_ptr = FontManager::use_instance().get_font(font_name, size);
	std::basic_string<long> code_points;
	to_ustr(code_points, text);
	Scripture& s = *_scripture_aptr;
	s.begin_edit();
	// Without a font the label stays empty: nothing to measure or draw.
	if (font_ptr != nullptr)
	{
		s.push_state_font(*font_ptr);
		s.set_state_color(color);
		s.insert(0, code_points);
	}
	s.end_edit();
	_typesetter_aptr = std::make_unique<Typesetter>(s);
}

LabelString::~LabelString()
{
	// The typesetter was built on the scripture, so it goes first.
	_typesetter_aptr.reset();
	_scripture_aptr.reset();
}

void LabelString::to_ustr(std::basic_string<long>& code_points, std::string const& utf8) const
{
	Scripture::decode_utf8(code_points, utf8);
}

void LabelString::update() const
{
	// An empty scripture returns before any layout: the bounds keep their default value and the
	// flag stays set.
	if (!_typesetter_aptr || !_dirty_flag || _scripture_aptr->size() == 0)
	{
		return;
	}
	unsigned long end = 0;
	float height = 0;
	_typesetter_aptr->suggest_line_break(end, height, 0, LINE_WIDTH);
	Typesetter::LineInfo const& line =
		_typesetter_aptr->layout_line(Scripture::Range(0, end), LINE_WIDTH, false, nullptr);
	_dirty_flag = false;
	// The baseline is y = 0, so the top is negative: ascent 8, descent 2 and width 30 give top -8,
	// height 10.
	_typographic_bounds = zgeo::Rect(0, -line._ascent, line._width, line._ascent + line._descent);
}

zgeo::Rect const& LabelString::get_typographic_bounds() const
{
	update();
	return _typographic_bounds;
}

void LabelString::draw(GraphicContextInterface& context) const
{
	update();
	if (!_typesetter_aptr)
	{
		return;
	}
	Typesetter const& ts = *_typesetter_aptr;
	float y = 0;
	bool first = true;
	for (auto it = ts.begin_line(); it != ts.end_line(); ++it)
	{
		if (first)
		{
			y += it->_space_above;
			first = false;
		}
		ts.draw(context, zgeo::Point(0, y), *it);
		y += it->_descent + it->_leading + it->_space_below + it->_space_above + it->_ascent;
	}
}

}  // namespace brn::zwin
