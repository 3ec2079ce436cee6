#pragma once

#include "pengui/GraphicMessage.h"
#include "pengui/MessageDown.h"

namespace pengui
{

class RenderingBufferInterface;

// One tile: the destination is the tile in window coordinates and the
// buffer's pixel (0, 0) stands for its top-left corner.
class Redraw : public GraphicMessage, public MessageDown
{
public:
	Redraw(RenderingBufferInterface& buf, Rect const& tile) : MessageDown(tile), _buf(buf) {}

	RenderingBufferInterface& get_rend_buf_ref() const { return _buf; }

private:
	RenderingBufferInterface& _buf;
};

}  // namespace pengui
