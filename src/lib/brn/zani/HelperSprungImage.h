#pragma once

#include "brn/zgeo/Margin.h"
#include "brn/zgeo/Rect.h"
#include "brn/zwin/Color.h"

namespace brn::zwin
{
class SprungImage;
}

namespace brn::zani
{

class GraphicContext;

// The nine-slice recipe with a colour and an optional widening, filled in by
// a primitive for one call of its display. Video thread.
class HelperSprungImage
{
public:
	explicit HelperSprungImage(zwin::SprungImage const& image) : _image(image) {}

	// Changes _rect when widening.
	void display(GraphicContext& ctx);

	// Where the slices go: grid [column] [row], four lines each way.
	void compute_grid(zgeo::Point grid [4] [4], GraphicContext& ctx) const;

	zwin::SprungImage const& _image;
	zgeo::Rect _rect;
	zgeo::Margin _border;       // device pixels
	zwin::Color _color;
	bool _scaled_flag = false;  // corners follow the transform
	bool _widen_flag = false;
	bool _hint_flag = false;
	bool _hint_corners_flag = false;
};

}  // namespace brn::zani
