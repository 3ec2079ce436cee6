#pragma once

#include "pengui/Rect.h"

namespace pengui
{

class RenderingBufferInterface;

// Base of picture data: a size and the drawing into a buffer. Data types
// add their own pixel formats.
class PicDataInterface
{
public:
	PicDataInterface() = default;
	explicit PicDataInterface(Coord2D const& size) : _size(size) {}
	PicDataInterface(PicDataInterface const&) = default;
	PicDataInterface& operator=(PicDataInterface const&) = default;
	virtual ~PicDataInterface() = default;

	Coord2D const& get_size() const { return _size; }
	void set_size(Coord2D const& size) { _size = size; }

	// area: the part of picture space that the buffer covers; only the pixels
	// inside clip (picture space) are drawn.
	virtual void blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const = 0;

	// The buffer's first pixel shows picture point (x, y). Whole positions
	// take the plain blit.
	void blit_subpix(float x, float y, Coord2D const& size, RenderingBufferInterface& buf,
	                 Rect const& clip) const;

private:
	// Base: floors the position.
	virtual void do_blit_subpix(float x, float y, Coord2D const& size,
	                            RenderingBufferInterface& buf, Rect const& clip) const;

	Coord2D _size;
};

}  // namespace pengui
