/*
 * Adapts the generic graphic context to one OpenGL engine by overriding the base's do_ hooks and
 * keeping the size they need.
 */
#pragma once

#include "brn/zwin/GraphicContextBase.h"

namespace brn::zwin
{

// Draws into a view's window (framebuffer 0) through its engine.
class OpenGLContext
:	public GraphicContextBase
{
public:
	explicit OpenGLContext(OpenGLEngine& engine) : _engine(engine) {}
	~OpenGLContext() override = default;

	// Makes no OpenGL call: viewport and matrix follow at the next do_update_context().
	void set_context_size(zgeo::Size const& size) { _size = size; }

protected:
	OpenGLEngine& do_use_engine() override { return _engine; }
	void do_update_context(GraphicState const& state) override;
	zgeo::Size const& do_get_context_size() override { return _size; }
	void do_fill(zgeo::Path const& p, Color const& c) override;
	void do_fill(zgeo::Rect const& r, Color const& c) override;
	void do_fill(zgeo::Quad const& q, Color const& c) override;
	void do_stroke(zgeo::Path const& p, Color const& c) override;
	void do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha) override;
	void do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c) override;

private:
	// Not owned, so the engine must outlive this context.
	OpenGLEngine& _engine;
	zgeo::Size _size;
};

}  // namespace brn::zwin
