#pragma once

#include "brn/zgeo/Rect.h"
#include "brn/zgeo/Size.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace brn::zwin
{

class EglContext;
class OpenGLContext;
class OpenGLEngine;
class ViewImpl;

// The OpenGL side of a view: one single-buffered 8-bit RGBA context of the
// view's size, its engine and graphic context, and the rectangles to redraw.
// Built and destroyed on the GUI thread with its ViewImpl; everything else
// runs on the video thread.
class ViewImplOpenGL
{
public:
	explicit ViewImplOpenGL(ViewImpl& view_impl);
	virtual ~ViewImplOpenGL();

	ViewImplOpenGL(ViewImplOpenGL const&) = delete;
	ViewImplOpenGL& operator=(ViewImplOpenGL const&) = delete;

	// A view whose context cannot be made logs it and draws nothing.
	void vt_init();
	void vt_update(zgeo::Size const& size);
	void invalidate(zgeo::Rect const& rect);
	void vt_draw(bool wait_flag);
	void vt_restore();

	// The invalid areas flash before they are redrawn.
	void set_debug(bool flag) { _debug_flag = flag; }
	bool has_context() const { return _gc_aptr != nullptr; }
	zgeo::Size const& get_view_size() const { return _view_size; }
	std::vector<zgeo::Rect> const& get_invalid_rects() const { return _invalid_arr; }
	// A part of the presented frame, in view pixels, bytes R, G, B, A, top
	// row first. The part is clipped to the surface and given back; false
	// when nothing is left.
	bool read_pixels(int& x, int& y, int& width, int& height, std::vector<uint8_t>& rgba);

private:
	ViewImpl& _view_impl;
	std::unique_ptr<EglContext> _context_aptr;
	std::unique_ptr<OpenGLEngine> _engine_aptr;
	std::unique_ptr<OpenGLContext> _gc_aptr;
	zgeo::Size _view_size;
	std::vector<zgeo::Rect> _invalid_arr;
	bool _debug_flag = false;
};

}  // namespace brn::zwin
