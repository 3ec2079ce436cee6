/*
 * Keeps a stack of graphic states and turns drawing requests into calls of the subclass hooks.
 * Setters change the top state alone, so a save before them and a restore after them undo the
 * change. A fill, stroke or draw first tests its bounds and the state's alpha, then passes the top
 * state to do_update_context, and last calls do_fill, do_stroke or do_draw with the alpha passed
 * along or folded into the colour. Image draws on rectangles are split further, into repeated or
 * stretched quads, and sprung images into a grid of nine parts.
 */
#include "brn/zwin/GraphicContextBase.h"

#include "brn/zgeo/Path.h"
#include "brn/zgeo/Quad.h"
#include "brn/zwin/opengl/Image.h"
#include "brn/zwin/opengl/SprungImage.h"

#include <cmath>

namespace brn::zwin
{

float const GraphicContextBase::_min_alpha = 0.003921569f;
float const GraphicContextBase::_max_alpha = 0.99607843f;

GraphicContextBase::GraphicContextBase()
{
	_stack.push(GraphicState());
}

OpenGLEngine& GraphicContextBase::use_engine()
{
	return do_use_engine();
}

void GraphicContextBase::set_alpha(float alpha)
{
	_stack.top()._alpha = alpha;
}

void GraphicContextBase::concat_alpha(float alpha)
{
	_stack.top()._alpha *= alpha;
}

void GraphicContextBase::set_stroke_color(Color const& c)
{
	_stack.top()._stroke_color = c;
}

void GraphicContextBase::set_fill_color(Color const& c)
{
	_stack.top()._fill_color = c;
}

void GraphicContextBase::set_clear_color(Color const& c)
{
	_stack.top()._clear_color = c;
}

void GraphicContextBase::set_blend_mode_normal() { set_blend_mode(GraphicState::BlendMode_NORMAL); }
void GraphicContextBase::set_blend_mode_multiply() { set_blend_mode(GraphicState::BlendMode_MULTIPLY); }
void GraphicContextBase::set_blend_mode_screen() { set_blend_mode(GraphicState::BlendMode_SCREEN); }
void GraphicContextBase::set_blend_mode_replace() { set_blend_mode(GraphicState::BlendMode_REPLACE); }
void GraphicContextBase::set_blend_mode_add() { set_blend_mode(GraphicState::BlendMode_ADD); }
void GraphicContextBase::set_blend_mode_max() { set_blend_mode(GraphicState::BlendMode_MAX); }
void GraphicContextBase::set_blend_mode_min() { set_blend_mode(GraphicState::BlendMode_MIN); }

void GraphicContextBase::set_fragment_program(ShaderFnc fnc)
{
	_stack.top()._fragment_program = fnc;
}

void GraphicContextBase::set_fragment_local_vars(float a, float b, float c, float d)
{
	float* const v = _stack.top()._local_vars;
	v [0] = a;
	v [1] = b;
	v [2] = c;
	v [3] = d;
}

void GraphicContextBase::clip(zgeo::Rect const& r)
{
	GraphicState& s = _stack.top();
	// r comes in current coordinates, so it is moved into context coordinates before it meets the
	// context clip; with a translation of (10, 20), a rectangle at (0, 0) is applied at (10, 20).
	s._clip_ctx &= r + s._translation;
	s._clip_cur = s._clip_ctx - s._translation;
}

zgeo::Rect GraphicContextBase::get_clip_bounding_box()
{
	return _stack.top()._clip_cur;
}

void GraphicContextBase::concat_translate(float dx, float dy)
{
	GraphicState& s = _stack.top();
	s._translation = s._translation + zgeo::Point(dx, dy);
	// The context clip stays where it is, so the current clip moves the other way: after dx = 10 a
	// clip that began at x = 0 begins at x = -10.
	s._clip_cur = s._clip_ctx - s._translation;
}

void GraphicContextBase::set_clip_rect(zgeo::Rect const& r)
{
	GraphicState& s = _stack.top();
	s._translation = zgeo::Point::_zero;
	s._clip_ctx = r;
	s._clip_cur = r;
}

void GraphicContextBase::save_graphic_state()
{
	_stack.push(_stack.top());
}

void GraphicContextBase::restore_graphic_state()
{
	// A restore without a matching save is ignored, which keeps a top state for every other
	// method.
	if (_stack.get_depth() > 1)
	{
		_stack.pop();
	}
}

bool GraphicContextBase::is_visible(zgeo::Rect const& bounds) const
{
	GraphicState const& s = _stack.top();
	// The comparison is strict, so alpha equal to _min_alpha draws nothing; the alpha of the paint
	// colour itself is not looked at.
	return zgeo::integral(bounds).is_intersecting(s._clip_cur) && s._alpha > _min_alpha;
}

Color GraphicContextBase::color_under_alpha(Color const& c) const
{
	float const alpha = _stack.top()._alpha;
	// A state alpha of 0.5 turns a colour alpha of 0.8 into 0.4, while 0.998 returns the colour
	// unchanged.
	if (alpha >= _max_alpha)
	{
		return c;
	}
	Color res = c;
	res._a *= alpha;
	return res;
}

Color GraphicContextBase::tint_under_alpha(Color const& c) const
{
	Color res = c;
	// Tints are scaled at every alpha, without the cut-off used for fills: 0.998 still lowers the
	// tint's alpha.
	res._a *= _stack.top()._alpha;
	return res;
}

void GraphicContextBase::fill(zgeo::Path const& p)
{
	if (!is_visible(p.get_integral_bounding_box()))
	{
		return;
	}
	GraphicState const& s = _stack.top();
	do_update_context(s);
	do_fill(p, color_under_alpha(s._fill_color));
}

void GraphicContextBase::stroke(zgeo::Path const& p)
{
	if (!is_visible(p.get_integral_bounding_box()))
	{
		return;
	}
	GraphicState const& s = _stack.top();
	do_update_context(s);
	do_stroke(p, color_under_alpha(s._stroke_color));
}

void GraphicContextBase::fill(zgeo::Rect const& r)
{
	if (!is_visible(r))
	{
		return;
	}
	GraphicState const& s = _stack.top();
	do_update_context(s);
	do_fill(r, color_under_alpha(s._fill_color));
}

void GraphicContextBase::fill(zgeo::Quad const& q)
{
	zgeo::Rect r;
	if (q.is_rect())
	{
		q.get_rect(r);
		// The rectangle overload makes its own visibility test and context update, so nothing is
		// done here first.
		fill(r);
		return;
	}
	q.get_bounding_box(r);
	if (!is_visible(r))
	{
		return;
	}
	GraphicState const& s = _stack.top();
	do_update_context(s);
	do_fill(q, color_under_alpha(s._fill_color));
}

void GraphicContextBase::clear()
{
	// Fill colour and blend mode are borrowed for one fill; the restore gives the caller's values
	// back.
	save_graphic_state();
	set_blend_mode_replace();
	GraphicState& s = _stack.top();
	s._fill_color = s._clear_color;
	fill(zgeo::Rect(zgeo::Point::_zero, do_get_context_size()));
	restore_graphic_state();
}

void GraphicContextBase::draw(Image const& image, zgeo::Point const& p)
{
	if (!image.empty())
	{
		draw(image, zgeo::Rect(p, zgeo::Size(float(image.get_width()), float(image.get_height()))));
	}
}

void GraphicContextBase::draw(Image const& image, zgeo::Point const& p, Color const& c)
{
	if (!image.empty())
	{
		draw(image, zgeo::Rect(p, zgeo::Size(float(image.get_width()), float(image.get_height()))), c);
	}
}

void GraphicContextBase::draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src)
{
	zgeo::Rect r;
	dst.get_bounding_box(r);
	if (image.empty() || !is_visible(r))
	{
		return;
	}
	GraphicState const& s = _stack.top();
	do_update_context(s);
	do_draw(image, dst, src, s._alpha);
}

void GraphicContextBase::draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c)
{
	zgeo::Rect r;
	dst.get_bounding_box(r);
	if (image.empty() || !is_visible(r))
	{
		return;
	}
	do_update_context(_stack.top());
	do_draw(image, dst, src, tint_under_alpha(c));
}

void GraphicContextBase::draw(Image const& image, zgeo::Rect const& r)
{
	if (image.empty() || !is_visible(r))
	{
		return;
	}
	draw_repeat(image, r, _stack.top()._alpha);
}

void GraphicContextBase::draw(Image const& image, zgeo::Rect const& r, Color const& c)
{
	if (image.empty() || !is_visible(r))
	{
		return;
	}
	draw_repeat(image, r, tint_under_alpha(c));
}

void GraphicContextBase::draw(SprungImage const& image, zgeo::Rect const& r)
{
	if (is_visible(r))
	{
		draw_sprung(image, r, _stack.top()._alpha);
	}
}

void GraphicContextBase::draw(SprungImage const& image, zgeo::Rect const& r, Color const& c)
{
	if (is_visible(r))
	{
		draw_sprung(image, r, tint_under_alpha(c));
	}
}

// P is float for a plain alpha or Color for a tint, and through it the matching do_draw overload
// is chosen.
template <class P>
void GraphicContextBase::draw_repeat(Image const& image, zgeo::Rect const& r, P const& paint)
{
	// One software-repeated direction is enough to send both through the tile loop.
	if (image.is_sw_repeat_h() || image.is_sw_repeat_v())
	{
		draw_sw_repeat(image, r, paint);
	}
	else
	{
		draw_hw_repeat(image, r, paint);
	}
}

// Texture coordinates past the extents let the texture's own wrap mode repeat
// it, so the last repetition is cut exactly at the rectangle's edge.
template <class P>
void GraphicContextBase::draw_hw_repeat(Image const& image, zgeo::Rect const& r, P const& paint)
{
	// A sprung value of 1 repeats, others stretch: a rectangle 100 wide over an image 40 wide
	// gives 2.5, so the source runs to 2.5 times the extent.
	float const fx = (image.get_sprung_h() == 1) ? r._size._width / float(image.get_width()) : 1.0f;
	float const fy = (image.get_sprung_v() == 1) ? r._size._height / float(image.get_height()) : 1.0f;
	zgeo::Quad const src(zgeo::Rect(0, 0, fx * image.get_extent_s(), fy * image.get_extent_t()));
	do_update_context(_stack.top());
	do_draw(image, zgeo::Quad(r), src, paint);
}

// Whole tiles only: those reaching past r are limited by the clip alone.
template <class P>
void GraphicContextBase::draw_sw_repeat(Image const& image, zgeo::Rect const& r, P const& paint)
{
	do_update_context(_stack.top());
	// A zero size would be a divisor in the counts below.
	if (image.get_width() == 0 || image.get_height() == 0)
	{
		return;
	}
	zgeo::Quad const src = image.get_texture_quad();
	bool const rep_h = (image.get_sprung_h() == 1);
	bool const rep_v = (image.get_sprung_v() == 1);
	float const tile_w = rep_h ? float(image.get_width()) : r._size._width;
	float const tile_h = rep_v ? float(image.get_height()) : r._size._height;
	// Rounding up covers the whole rectangle: 100 over a 40 wide image gives 3 columns, the last
	// reaching 20 past the edge. A direction that does not repeat has one tile as long as the
	// rectangle.
	long const nbr_cols = rep_h ? long(std::ceil(double(r._size._width) / double(image.get_width()))) : 1;
	long const nbr_rows = rep_v ? long(std::ceil(double(r._size._height) / double(image.get_height()))) : 1;
	for (long row = 0; row < nbr_rows; ++row)
	{
		for (long col = 0; col < nbr_cols; ++col)
		{
			zgeo::Rect const tile(r._origin._x + float(col) * tile_w, r._origin._y + float(row) * tile_h, tile_w, tile_h);
			do_draw(image, zgeo::Quad(tile), src, paint);
		}
	}
}

template <class P>
void GraphicContextBase::draw_sprung(SprungImage const& image, zgeo::Rect const& r, P const& paint)
{
	unsigned long w [3];
	unsigned long h [3];
	image.get_cols_width(w [0], w [1], w [2], r);
	image.get_rows_height(h [0], h [1], h [2], r);
	do_update_context(_stack.top());
	float y = r._origin._y;
	for (int row = 0; row < 3; ++row)
	{
		// A middle row of height 0 adds nothing to y, so skipping it leaves the last row in place.
		if (row == 1 && h [1] == 0)
		{
			continue;
		}
		float x = r._origin._x;
		for (int col = 0; col < 3; ++col)
		{
			zgeo::Rect const cell(x, y, float(w [col]), float(h [row]));
			// x moves on before the skip test: with widths 10, 80, 10 the right part starts 90
			// past the left edge even if the middle one is empty.
			x += float(w [col]);
			Image const& part = image(col, row);
			if (part.empty() || (col == 1 && w [1] == 0))
			{
				continue;
			}
			// Corners are drawn once at their cell's size; edges and centre may repeat or stretch.
			if (col != 1 && row != 1)
			{
				do_draw(part, zgeo::Quad(cell), part.get_texture_quad(), paint);
			}
			else
			{
				draw_repeat(part, cell, paint);
			}
		}
		y += float(h [row]);
	}
}

}  // namespace brn::zwin
