#pragma once

#include "brn/zani/PrimitiveContainer.h"
#include "brn/zani/TypePoint.h"
#include "brn/zani/TypeSize.h"

namespace brn::zani
{

// A container that clips its children to a keyframed rectangle in its own
// coordinates (after its origin). The rectangle is also its bounding box, and
// nothing outside it is ever marked for redraw.
class LayerClip
:	public PrimitiveContainer
{
public:
	LayerClip();
	~LayerClip() override = default;

	// Video thread.
	void display(GraphicContext& context) override;
	void invalidate(zgeo::Rect const& rect, zgeo::Margin const& margin) override;
	void clip_rect_changed();

	zgeo::Rect get_clip_rect() const;

	TypePoint<LayerClip> clip_origin;
	TypeSize<LayerClip> clip_size;
};

}  // namespace brn::zani
