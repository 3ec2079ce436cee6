/*
 * Lays the text of a Scripture out into lines of a given width and draws the lines, the selection
 * and the caret. Edits and size changes only set the dirty flag; update rebuilds the lines at the
 * next query or drawing call, which is why the layout results are mutable. Text changes belong
 * between begin_edit and end_edit, because end_edit replaces the Typesetter and marks the layout
 * as outdated.
 */
#include "brn/zwin/AreaString.h"

#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/Scripture.h"
#include "brn/zwin/Typesetter.h"

#include <algorithm>

namespace brn::zwin
{

AreaString::AreaString()
:	_scripture_aptr(std::make_unique<Scripture>())
,	_typesetter_aptr(std::make_unique<Typesetter>(*_scripture_aptr))
{
}

AreaString::~AreaString()
{
	// The Typesetter is built on the Scripture, so it has to go first.
	_typesetter_aptr.reset();
	_scripture_aptr.reset();
}

void AreaString::begin_edit()
{
	_editing_flag = true;
	_scripture_aptr->begin_edit();
}

void AreaString::end_edit()
{
	_scripture_aptr->end_edit();
	// The old Typesetter is destroyed before the new one is made, so two never exist for the same
	// Scripture.
	_typesetter_aptr.reset();
	_typesetter_aptr = std::make_unique<Typesetter>(*_scripture_aptr);
	_dirty_flag = true;
	_editing_flag = false;
}

void AreaString::set_bounds(zgeo::Size const& size)
{
	// Negative sizes count as zero, and a zero height leaves room for no line.
	const float w = std::max(size._width, 0.f);
	const float h = std::max(size._height, 0.f);
	if (w == _width && h == _height)
	{
		return;
	}
	_width = w;
	_height = h;
	_dirty_flag = true;
}

void AreaString::update() const
{
	if (!_typesetter_aptr || !_dirty_flag)
	{
		return;
	}
	Typesetter& ts = *_typesetter_aptr;
	// A new size on the same text lays it out again from the top.
	ts.clear_lines();
	_truncated_flag = false;
	unsigned long pos = 0;
	float used = 0;
	float y = 0;
	const unsigned long n = _scripture_aptr->size();
	while (pos < n)
	{
		unsigned long next = 0;
		float h = 0;
		ts.suggest_line_break(next, h, pos, _width);
		used += h;
		// The height is tested before the line is laid out, and a line that would fill it exactly
		// is left out. With a height of 30 and lines of 10, the third brings the sum to 30, so two
		// lines remain and the text counts as truncated.
		if (used >= _height)
		{
			_truncated_flag = true;
			break;
		}
		Typesetter::LineInfo const& line = ts.layout_line(Scripture::Range(pos, next), _width, false, nullptr);
		const float baseline = y + line._space_above + line._ascent;
		zgeo::Rect& b = _image_bounds;
		b._origin._x = std::min(b._origin._x, line._ink_left);
		b._origin._y = std::min(b._origin._y, baseline + line._ink_top);
		b._size._width = std::max(b._size._width, line._width + line._ink_right - line._ink_left);
		b._size._height = std::max(b._size._height, baseline + line._ink_bottom - b._origin._y);
		y = baseline + line._descent + line._leading + line._space_below;
		// Advances by at least one position, so the loop ends even if the suggested break does not
		// lie beyond pos.
		pos = std::max(next, pos + 1);
	}
	_dirty_flag = false;
}

zgeo::Rect const& AreaString::get_image_bounds() const
{
	update();
	return _image_bounds;
}

bool AreaString::draw_text(GraphicContextInterface& context) const
{
	update();
	if (!_typesetter_aptr)
	{
		return _truncated_flag;
	}
	Typesetter const& ts = *_typesetter_aptr;
	float y = 0;
	for (auto it = ts.begin_line(); it != ts.end_line(); ++it)
	{
		y += it->_space_above + it->_ascent;
		ts.draw(context, zgeo::Point(0, y), *it);
		y += it->_descent + it->_leading + it->_space_below;
	}
	return _truncated_flag;
}

void AreaString::draw_selection(GraphicContextInterface& context, unsigned long a, unsigned long b, Color const& color) const
{
	context.save_graphic_state();
	context.set_fill_color(color);
	if (a != b && _typesetter_aptr)
	{
		const unsigned long lo = std::min(a, b);
		const unsigned long hi = std::max(a, b);
		update();
		Typesetter const& ts = *_typesetter_aptr;
		// Follows the same vertical steps as draw_text, so the highlight lines up with the text.
		float y = 0;
		for (auto it = ts.begin_line(); it != ts.end_line(); ++it)
		{
			const float top = y + it->_space_above;
			const float baseline = top + it->_ascent;
			const unsigned long end = std::min(it->_end, hi);
			// Clips the selection to the line and fills it cluster by cluster. For a selection
			// from 3 to 12, a line from 0 to 8 is filled from 3 up to 8, and a next line starting
			// at 8 goes on from there.
			for (unsigned long pos = std::max(it->_begin, lo); pos < end;
				pos = _scripture_aptr->get_next_cluster_boundary(pos))
			{
				zgeo::Point p;
				float w = 0;
				if (ts.get_selection_location(p, w, pos, zgeo::Point(0, 0)))
				{
					context.fill(zgeo::Rect(p._x, top, w, it->_ascent + it->_descent + it->_leading));
				}
			}
			y = baseline + it->_descent + it->_leading + it->_space_below;
		}
	}
	context.restore_graphic_state();
}

void AreaString::draw_caret(GraphicContextInterface& context, unsigned long a, unsigned long b, Color const& color) const
{
	update();
	// Only a collapsed selection has a caret; draw_selection fills nothing in that case.
	if (a == b && _typesetter_aptr)
	{
		_typesetter_aptr->draw_caret(context, a, zgeo::Point(0, 0), color);
	}
}

}  // namespace brn::zwin
