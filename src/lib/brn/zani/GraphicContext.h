#pragma once

#include "brn/zani/AspectStack.h"
#include "brn/zani/GraphicState.h"
#include "brn/zani/MarkStack.h"
#include "brn/zgeo/Point.h"
#include "brn/zgeo/Rect.h"
#include "brn/zgeo/Size.h"

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace brn::zwin
{
class GraphicContextInterface;
}

namespace brn::zani
{

// What primitives draw through during one redraw: a stack of transforms over
// the target context. Primitives map their points through it and then draw on
// the target with mapped quads. Video thread.
class GraphicContext
{
public:
	explicit GraphicContext(zwin::GraphicContextInterface& target);
	virtual ~GraphicContext() = default;

	GraphicContext(GraphicContext const&) = delete;
	GraphicContext& operator=(GraphicContext const&) = delete;

	zwin::GraphicContextInterface& get() const { return _target; }

	void save();
	// Never pops the bottom state, even for an unbalanced caller.
	void restore();
	size_t get_depth() const { return _state_arr.size(); }

	void translate(float x, float y);
	void translate(float& old_x, float& old_y, float x, float y);
	void override_translate(float x, float y);

	void apply(zgeo::Point& p, bool round_flag) const;
	void apply(zgeo::Size& s, bool round_flag) const;
	void apply(zgeo::Rect& r, bool round_flag) const;
	void apply_inverse(zgeo::Point& p, bool round_flag) const;
	void apply_inverse(zgeo::Size& s, bool round_flag) const;

	void get_inv_px(float& w, float& h) { _state_arr.back().get_inv_px(w, h); }
	zgeo::AffineTransform& use_transform() { return _state_arr.back().use_transform(); }
	zgeo::AffineTransform const& get_transform() const { return _state_arr.back().get_transform(); }

	void mark(std::type_info const* type_ptr, unsigned int value) { _mark_stack.set(type_ptr, value); }
	MarkStack const& get_mark_stack() const { return _mark_stack; }
	AspectStack& use_aspect_stack() { return _aspect_stack; }

private:
	zwin::GraphicContextInterface& _target;
	std::vector<GraphicState> _state_arr;
	AspectStack _aspect_stack;
	MarkStack _mark_stack;
};

}  // namespace brn::zani
