#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Rect.h"

namespace pengui
{

class RenderingBufferInterface;

// A one-pixel rectangle outline, written over the buffer without blending.
class OutlineRect
{
public:
	virtual ~OutlineRect() = default;

	void set_color(AlphaRGB const& color) { _color = color; }
	// rect: buffer coordinates; what lies outside the buffer is cut.
	void draw(RenderingBufferInterface& buf, Rect const& rect) const;

private:
	AlphaRGB _color;
};

}  // namespace pengui
