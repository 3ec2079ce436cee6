/*
 * Passes each drawing call of a graphic context straight to the engine it refers to. Only the
 * state update adds anything of its own: framebuffer 0 and the stored context size.
 */
#include "brn/zwin/opengl/OpenGLContext.h"

#include "brn/zwin/opengl/OpenGLEngine.h"

namespace brn::zwin
{

void OpenGLContext::do_update_context(GraphicState const& state)
{
	// The size is the last one given to set_context_size(), so a resize takes effect at the next
	// state update.
	_engine.update_context(0, _size, state);
}

void OpenGLContext::do_fill(zgeo::Path const& p, Color const& c) { _engine.fill(p, c); }
void OpenGLContext::do_fill(zgeo::Rect const& r, Color const& c) { _engine.fill(r, c); }
void OpenGLContext::do_fill(zgeo::Quad const& q, Color const& c) { _engine.fill(q, c); }
void OpenGLContext::do_stroke(zgeo::Path const& p, Color const& c) { _engine.stroke(p, c); }

void OpenGLContext::do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha)
{
	_engine.draw(image, dst, src, alpha);
}

void OpenGLContext::do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c)
{
	_engine.draw(image, dst, src, c);
}

}  // namespace brn::zwin
