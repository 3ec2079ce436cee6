#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Coord2D.h"

namespace pengui
{

// The pixel buffer every drawer writes into: width × height AlphaRGB in rows
// from the top, the width being the stride. The alpha byte is ignored on screen.
class RenderingBufferInterface
{
public:
	explicit RenderingBufferInterface(Coord2D const& size) : _size(size) {}
	RenderingBufferInterface(RenderingBufferInterface const&) = delete;
	RenderingBufferInterface& operator=(RenderingBufferInterface const&) = delete;
	virtual ~RenderingBufferInterface() = default;

	Coord2D const& get_size() const { return _size; }

	// Valid for the buffer's lifetime.
	virtual AlphaRGB* get_data_ptr() = 0;
	// Shows the top-left `size` part of the buffer at pos (window coordinates).
	virtual void blit(Coord2D const& pos, Coord2D const& size) = 0;

private:
	Coord2D const _size;
};

}  // namespace pengui
