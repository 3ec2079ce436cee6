/*
 * Gives tests a graphic context that needs no OpenGL. A test calls the drawing methods of
 * GraphicContextBase, and the update, fill, stroke and draw hooks each append a Call to one list
 * in the order they arrive. Shapes are reduced to their bounding rectangles, so tests compare
 * positions and sizes and not outlines. make_fake_image supplies images to draw with.
 */
#pragma once

#include "brn/zgeo/Path.h"
#include "brn/zgeo/Quad.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/GraphicContextBase.h"
#include "brn/zwin/opengl/Image.h"
#include "brn/zwin/opengl/TextureRecord.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace plx_test
{

// A graphic context that writes down what reaches its hooks instead of drawing.
class RecordingContext
:	public brn::zwin::GraphicContextBase
{
public:
	// Which fields are filled depends on the kind; the others keep their defaults.
	struct Call
	{
		std::string kind;            // "update", "fill", "stroke", "draw"
		brn::zgeo::Rect dst;         // bounds of what is drawn
		brn::zgeo::Rect src;         // texture bounds, for draws
		brn::zwin::Color color;      // colour, or alpha in _a for alpha draws
		int blend_mode = 0;          // for updates
		brn::zgeo::Point translation;
		// The address of the caller's image, not a copy: good for comparing identity, and to be
		// followed only while that image lives.
		brn::zwin::Image const* image_ptr = nullptr;
	};

	// The clip starts as the whole context, so nothing inside it is cut until a test narrows the
	// clip.
	explicit RecordingContext(brn::zgeo::Size size = brn::zgeo::Size(100, 100)) : _size(size)
	{
		set_clip_rect(brn::zgeo::Rect(brn::zgeo::Point::_zero, size));
	}

	// Gives copies of everything except updates, in order; fills and strokes are included, not
	// just image draws.
	std::vector<Call> draws() const
	{
		std::vector<Call> res;
		for (auto const& c : calls)
		{
			if (c.kind != "update")
			{
				res.push_back(c);
			}
		}
		return res;
	}

	std::vector<Call> calls;

protected:
	// Throws so that code reaching for the engine fails the test instead of going on without one.
	brn::zwin::OpenGLEngine& do_use_engine() override { throw std::logic_error("no engine"); }
	void do_update_context(brn::zwin::GraphicState const& s) override
	{
		Call c;
		c.kind = "update";
		c.blend_mode = s._blend_mode;
		c.translation = s._translation;
		calls.push_back(c);
	}
	brn::zgeo::Size const& do_get_context_size() override { return _size; }
	void do_fill(brn::zgeo::Path const& p, brn::zwin::Color const& col) override
	{
		add("fill", p.get_integral_bounding_box(), col);
	}
	void do_fill(brn::zgeo::Rect const& r, brn::zwin::Color const& col) override { add("fill", r, col); }
	void do_fill(brn::zgeo::Quad const& q, brn::zwin::Color const& col) override
	{
		brn::zgeo::Rect r;
		q.get_bounding_box(r);
		// Recorded under a kind of its own, since the bounds alone would look like a rectangle
		// fill.
		add("fillquad", r, col);
	}
	void do_stroke(brn::zgeo::Path const& p, brn::zwin::Color const& col) override
	{
		add("stroke", p.get_integral_bounding_box(), col);
	}
	void do_draw(brn::zwin::Image const& image, brn::zgeo::Quad const& dst, brn::zgeo::Quad const& src, float alpha) override
	{
		// The alpha goes into the first component with the colours at zero, so both draw overloads
		// share one record layout.
		add_draw(image, dst, src, brn::zwin::Color(alpha, 0.0f, 0.0f, 0.0f));
	}
	void do_draw(brn::zwin::Image const& image, brn::zgeo::Quad const& dst, brn::zgeo::Quad const& src, brn::zwin::Color const& col) override
	{
		add_draw(image, dst, src, col);
	}

private:
	void add(char const* kind, brn::zgeo::Rect const& r, brn::zwin::Color const& col)
	{
		Call c;
		c.kind = kind;
		c.dst = r;
		c.color = col;
		calls.push_back(c);
	}

	void add_draw(brn::zwin::Image const& image, brn::zgeo::Quad const& dst, brn::zgeo::Quad const& src, brn::zwin::Color const& col)
	{
		Call c;
		c.kind = "draw";
		dst.get_bounding_box(c.dst);
		src.get_bounding_box(c.src);
		c.color = col;
		c.image_ptr = &image;
		calls.push_back(c);
	}

	brn::zgeo::Size _size;
};

// An image with a texture record of its own and no engine: enough for the
// context's layout logic.
inline brn::zwin::Image make_fake_image(uint32_t w, uint32_t h, int mode_h, int mode_v, bool sw_h = false, bool sw_v = false)
{
	brn::zwin::Image img;
	img.set_size(w, h);
	// Rounds the row length up to a multiple of 32: 33 gives 64, and 32 stays 32.
	img.set_texture_size(w, h, (w + 31) & ~31u);
	img.set_extents(1, 1);
	img.set_sprung(mode_h, mode_v);
	img.set_sw_repeat(sw_h, sw_v);
	img.attach(new brn::zwin::TextureRecord());
	return img;
}

}  // namespace plx_test
