/*
 * Draws one view into its own off-screen EGL surface and hands finished frames to the view
 * implementation. invalidate() and vt_update() collect the rectangles to redraw, and vt_draw()
 * draws the view once for each, presents the result and passes the list on. vt_init() builds the
 * context, engine and graphic context in that order, and vt_restore() takes them down in reverse.
 * Without a context the view keeps its size but draws nothing.
 */
#include "brn/zwin/opengl/ViewImplOpenGL.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/VideoThread.h"
#include "brn/zwin/VideoThreadHookInterface.h"
#include "brn/zwin/View.h"
#include "brn/zwin/egl/EglContext.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/headless/ViewImpl.h"
#include "brn/zwin/opengl/OpenGLContext.h"
#include "brn/zwin/opengl/OpenGLEngine.h"

#include <GL/gl.h>

#include <algorithm>

namespace brn::zwin
{

namespace
{

// A pbuffer side: at least 1, at most what any display shows, and NaN or
// huge sizes never reach a plain conversion.
int to_pixels(float side)
{
	constexpr float LIMIT = 8192;
	// Written as a negated comparison so that NaN, which fails every comparison, also gives 1. 0.5
	// gives 1 and 640.7 gives 640.
	if (! (side >= 1))
	{
		return 1;
	}
	return (side < LIMIT) ? int(side) : int(LIMIT);
}

}  // namespace

ViewImplOpenGL::ViewImplOpenGL(ViewImpl& view_impl)
:	_view_impl(view_impl)
{
}

ViewImplOpenGL::~ViewImplOpenGL() = default;

void ViewImplOpenGL::vt_init()
{
	auto context_aptr = std::make_unique<EglContext>();
	if (context_aptr->create(to_pixels(_view_size._width), to_pixels(_view_size._height)) != EglContext::Err_OK)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "GL : no context for the view, it draws nothing.");
		// The three pointers stay null, which the other methods test for before using them.
		return;
	}
	_context_aptr = std::move(context_aptr);
	_engine_aptr = std::make_unique<OpenGLEngine>(*_context_aptr);
	_gc_aptr = std::make_unique<OpenGLContext>(*_engine_aptr);
	_gc_aptr->set_context_size(_view_size);
}

void ViewImplOpenGL::vt_update(zgeo::Size const& size)
{
	if (size == _view_size)
	{
		return;
	}
	// Stored even without a context, so that vt_init() can create the surface at this size.
	_view_size = size;
	if (_context_aptr)
	{
		// A new surface of the new size: what it held is gone anyway.
		_context_aptr->resize(to_pixels(size._width), to_pixels(size._height));
	}
	if (_gc_aptr)
	{
		_gc_aptr->set_context_size(size);
	}
	// Replaces the whole list, as one rectangle over the full view covers the rest.
	_invalid_arr.assign(1, zgeo::Rect(zgeo::Point(), size));
}

void ViewImplOpenGL::invalidate(zgeo::Rect const& rect)
{
	if (rect.is_empty())
	{
		return;
	}
	// Clipped to the view, so parts outside it never reach the list.
	zgeo::Rect const r = rect & zgeo::Rect(zgeo::Point(), _view_size);
	if (r.is_empty())
	{
		return;
	}
	for (zgeo::Rect& listed : _invalid_arr)
	{
		// Merges into the first listed rectangle it meets, which saves a draw pass. The list is
		// not compared again, so a grown entry may overlap another.
		if (listed.is_intersecting(r))
		{
			listed |= r;
			return;
		}
	}
	_invalid_arr.push_back(r);
}

void ViewImplOpenGL::vt_draw(bool wait_flag)
{
	if (! _gc_aptr)
	{
		_invalid_arr.clear();
		return;
	}
	if (_invalid_arr.empty())
	{
		return;
	}
	// Several views share the video thread.
	if (_context_aptr->make_current() != EglContext::Err_OK)
	{
		// The areas are dropped, not kept for a retry; they are drawn once something invalidates
		// them again.
		_invalid_arr.clear();
		return;
	}
	if (_debug_flag)
	{
		for (zgeo::Rect const& r : _invalid_arr)
		{
			_engine_aptr->debug_fill(r);
		}
		_engine_aptr->debug_flash();
	}
	View& view = _view_impl.use_view();
	for (zgeo::Rect const& r : _invalid_arr)
	{
		// Each rectangle gets a full pass over the view, limited by the clip.
		_gc_aptr->set_clip_rect(r);
		view.draw(*_gc_aptr);
	}
	std::vector<zgeo::Rect> presented_arr;
	// Emptied before vt_show_frame(), so areas invalidated during that call wait for the next
	// draw.
	presented_arr.swap(_invalid_arr);
	_engine_aptr->present_context(wait_flag);
	_view_impl.vt_show_frame(*this, presented_arr);
}

// The rectangle is cut to the surface and written back through the references. It reads from the
// context current on the calling thread and does not make its own current.
bool ViewImplOpenGL::read_pixels(int& x, int& y, int& width, int& height, std::vector<uint8_t>& rgba)
{
	if (! _context_aptr)
	{
		return false;
	}
	// The ends are taken before x and y are clamped: x = -5 with width 20 ends at 15, leaving x =
	// 0 and width 15.
	const int x_end = std::min(x + width, _context_aptr->get_width());
	const int y_end = std::min(y + height, _context_aptr->get_height());
	x = std::max(x, 0);
	y = std::max(y, 0);
	if (x >= x_end || y >= y_end)
	{
		return false;
	}
	width = x_end - x;
	height = y_end - y;
	const size_t row_len = size_t(width) * 4;
	std::vector<uint8_t> up(row_len * size_t(height));
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	// OpenGL rows go upward from the bottom of the surface.
	glReadPixels(x, _context_aptr->get_height() - y_end, width, height, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
	rgba.resize(up.size());
	for (int r = 0; r < height; ++r)
	{
		// Reverses the rows, so that rgba starts with the top one.
		std::copy_n(up.data() + size_t(height - 1 - r) * row_len, row_len, rgba.data() + size_t(r) * row_len);
	}
	return true;
}

void ViewImplOpenGL::vt_restore()
{
	if (_engine_aptr)
	{
		if (_context_aptr)
		{
			// GL names belong to a context, so the releases below must run with this view's
			// context current.
			_context_aptr->make_current();
		}
		// Resources kept elsewhere for this engine go while the context lives.
		VideoThreadHookInterface* hook_ptr = VideoThread::use_instance().get_hook();
		if (hook_ptr != nullptr)
		{
			hook_ptr->vt_release(*_engine_aptr);
		}
		FontManager::use_instance().release(*_engine_aptr);
	}
	// The graphic context refers to the engine and the engine to the EGL context, so each goes
	// before what it refers to.
	_gc_aptr.reset();
	_engine_aptr.reset();
	_context_aptr.reset();
}

}  // namespace brn::zwin
