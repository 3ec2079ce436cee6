/*
 * Implements the public drawing calls once and leaves the real output to a small set of protected
 * hooks that a subclass supplies. The state stack is private, so a subclass sees the state through
 * do_update_context or get_state. An owner calls set_clip_rect before drawing, since the initial
 * clip is empty, and pairs save_graphic_state with restore_graphic_state around temporary changes.
 */
#pragma once

#include "brn/zgeo/Size.h"
#include "brn/zwin/GraphicContextInterface.h"
#include "brn/zwin/GraphicStateStack.h"

namespace brn::zwin
{

// The whole drawing interface over a state stack: each request passes the
// visibility gate (clip and alpha) and becomes fills and textured quads for
// the hooks. Subclasses say where the drawing goes.
class GraphicContextBase
:	public GraphicContextInterface
{
public:
	// Below this alpha nothing is drawn; from max up, alpha counts as 1.
	static float const _min_alpha;
	static float const _max_alpha;

	GraphicContextBase();
	~GraphicContextBase() override = default;

	GraphicContextBase(GraphicContextBase const&) = delete;
	GraphicContextBase& operator=(GraphicContextBase const&) = delete;

	OpenGLEngine& use_engine() override;

	void set_alpha(float alpha) override;
	void concat_alpha(float alpha) override;
	void set_stroke_color(Color const& c) override;
	void set_fill_color(Color const& c) override;
	void set_clear_color(Color const& c) override;
	void set_blend_mode_normal() override;
	void set_blend_mode_multiply() override;
	void set_blend_mode_screen() override;
	void set_blend_mode_replace() override;
	void set_blend_mode_add() override;
	void set_blend_mode_max() override;
	void set_blend_mode_min() override;
	void set_fragment_program(ShaderFnc fnc) override;
	void set_fragment_local_vars(float a, float b, float c, float d) override;

	void clip(zgeo::Rect const& r) override;
	zgeo::Rect get_clip_bounding_box() override;
	void concat_translate(float dx, float dy) override;
	void save_graphic_state() override;
	// The initial state is never popped.
	void restore_graphic_state() override;

	void fill(zgeo::Path const& p) override;
	void fill(zgeo::Rect const& r) override;
	void fill(zgeo::Quad const& q) override;
	void stroke(zgeo::Path const& p) override;
	void clear() override;

	void draw(Image const& image, zgeo::Point const& p) override;
	void draw(Image const& image, zgeo::Rect const& r) override;
	void draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src) override;
	void draw(SprungImage const& image, zgeo::Rect const& r) override;
	void draw(Image const& image, zgeo::Point const& p, Color const& c) override;
	void draw(Image const& image, zgeo::Rect const& r, Color const& c) override;
	void draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c) override;
	void draw(SprungImage const& image, zgeo::Rect const& r, Color const& c) override;

	// For owners: resets the translation, both clips become r.
	void set_clip_rect(zgeo::Rect const& r);

	// Refers to the top slot of the stack: a later save can move the slots in memory and a restore
	// changes which one is on top, so fetch it again after either.
	GraphicState const& get_state() const { return _stack.top(); }

protected:
	virtual OpenGLEngine& do_use_engine() = 0;
	// Called before the fill, stroke or draw hooks of a request, and possibly more than once in
	// it, since a sprung image's edges update the context again.
	virtual void do_update_context(GraphicState const& state) = 0;
	virtual zgeo::Size const& do_get_context_size() = 0;
	// The state's alpha is already multiplied into c here; applying it again would fade the shape
	// twice.
	virtual void do_fill(zgeo::Path const& p, Color const& c) = 0;
	virtual void do_fill(zgeo::Rect const& r, Color const& c) = 0;
	virtual void do_fill(zgeo::Quad const& q, Color const& c) = 0;
	virtual void do_stroke(zgeo::Path const& p, Color const& c) = 0;
	// alpha is the state's own value, not rounded up to 1 near the top.
	virtual void do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, float alpha) = 0;
	// The tint's alpha already includes the state's alpha.
	virtual void do_draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c) = 0;

private:
	bool is_visible(zgeo::Rect const& bounds) const;
	Color color_under_alpha(Color const& c) const;
	Color tint_under_alpha(Color const& c) const;
	void set_blend_mode(int mode) { _stack.top()._blend_mode = mode; }

	// These templates are defined in the .cpp file, so they can be instantiated there only.
	template <class P>
	void draw_hw_repeat(Image const& image, zgeo::Rect const& r, P const& paint);
	template <class P>
	void draw_sw_repeat(Image const& image, zgeo::Rect const& r, P const& paint);
	template <class P>
	void draw_repeat(Image const& image, zgeo::Rect const& r, P const& paint);
	template <class P>
	void draw_sprung(SprungImage const& image, zgeo::Rect const& r, P const& paint);

	// Holds at least one state from the constructor on; top() relies on that, as it does not check
	// the depth.
	GraphicStateStack _stack;
};

}  // namespace brn::zwin
