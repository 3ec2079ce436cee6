#pragma once

#include "pengui/GraphicMessage.h"
#include "pengui/MessageUp.h"
#include "pengui/Rect.h"

namespace pengui
{

// Asks for a zone (window coordinates) to be redrawn later.
class Invalidate : public MessageUp, public GraphicMessage
{
public:
	Invalidate() = default;
	Invalidate(int left, int top, int right, int bottom) : _zone(left, top, right, bottom) {}
	explicit Invalidate(Rect const& zone) : _zone(zone) {}
	// The second point is the bottom-right corner, not a size.
	Invalidate(Coord2D const& top_left, Coord2D const& bottom_right)
	:	_zone(top_left.x, top_left.y, bottom_right.x, bottom_right.y) {}

	Rect const& get_zone() const { return _zone; }
	void set_zone(Rect const& zone) { _zone = zone; }

private:
	Rect _zone;
};

}  // namespace pengui
