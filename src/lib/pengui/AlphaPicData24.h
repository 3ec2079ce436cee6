/*
 * Declares a picture that keeps colour and alpha together in each pixel and serves the drawing
 * calls of PicDataInterface. Its methods are const and read the pixels through a borrowed pointer.
 */
#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/PicDataInterface.h"

namespace pengui
{

// Picture of 32-bit pixels with alpha (0 transparent). Nothing is owned.
class AlphaPicData24 : public PicDataInterface
{
public:
	// pixels_ptr must give at least size.x * size.y pixels and outlive this object, since only the
	// pointer is kept.
	AlphaPicData24(Coord2D const& size, AlphaRGB const* pixels_ptr);
	~AlphaPicData24() override = default;

	void blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	// dst_ptr needs room for the whole picture; nothing is written when other is of another class
	// or has fewer pixels.
	void interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const override;
	// Adds to acc_ptr without clearing it first.
	void accumulate(AlphaRGBInt* acc_ptr) const override;
	void copy(AlphaRGB* dst_ptr) const override;
	void blit_rotate(float x, float y, Coord2D const& size, float angle,
	                 RenderingBufferInterface& buf, Rect const& clip) const override;
	void blit_rotate_alpha(float x, float y, Coord2D const& size, float angle,
	                       RenderingBufferInterface& buf, Rect const& clip,
	                       float opacity) const override;
	void do_blit_subpix(float x, float y, Coord2D const& size, RenderingBufferInterface& buf,
	                    Rect const& clip) const override;
	void do_blit_subpix_alpha(float x, float y, Coord2D const& size,
	                          RenderingBufferInterface& buf, Rect const& clip,
	                          float opacity) const override;

private:
	std::int64_t get_nbr_pixels() const;

	AlphaRGB const* _pixels_ptr = nullptr;
};

}  // namespace pengui
