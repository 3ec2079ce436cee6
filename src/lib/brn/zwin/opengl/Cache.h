#pragma once

#include "brn/zwin/GraphicContextBase.h"
#include "brn/zwin/opengl/CacheImpl.h"

namespace brn::zwin
{

// A graphic context whose surface is an image of the engine: something costly
// is drawn once and then shown as that image. Usage: resize to the bounds;
// when the cache is dirty, clip to the invalid rectangle, clear, draw and
// validate; then draw get_image() elsewhere.
class Cache
:	public GraphicContextBase
{
public:
	Cache(GraphicContextInterface& context, SprungMode h, SprungMode v, FilterMode filter);
	~Cache() override = default;

	// Also resets the clip to (0, 0) and the requested size.
	void resize(zgeo::Size const& size);
	// Has a positive size and needs redrawing.
	explicit operator bool() const;
	Image get_image() const { return _impl.get_image(); }
	void invalidate_all() { _impl.invalidate_all(); }
	void validate() { _impl.validate(); }
	zgeo::Rect const& get_invalid_rect() const { return _impl.get_invalid_rect(); }
	CacheImpl const& get_impl() const { return _impl; }

protected:
	OpenGLEngine& do_use_engine() override { return _engine; }
	void do_update_context(GraphicState const& state) override { _impl.update_context(state); }
	zgeo::Size const& do_get_context_size() override { return _impl.get_size(); }
	void do_fill(zgeo::Path const& p, Color const& c) override { _impl.fill(p, c); }
	void do_fill(zgeo::Rect const& r, Color const& c) override { _impl.fill(r, c); }
	void do_fill(zgeo::Quad const& q, Color const& c) override { _impl.fill(q, c); }
	void do_stroke(zgeo::Path const& p, Color const& c) override { _impl.stroke(p, c); }
	void do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha) override;
	void do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c) override;

private:
	OpenGLEngine& _engine;
	CacheImpl _impl;
};

}  // namespace brn::zwin
