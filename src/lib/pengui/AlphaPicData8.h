/*
 * Describes a drawable picture stored as one index and alpha pair per pixel, with the colours held
 * in a separate palette. The drawing, blending and copying calls are const, so they leave the
 * picture unchanged and write only through the buffer or pointer they are given.
 */
#pragma once

#include "pengui/AlphaP.h"
#include "pengui/AlphaRGB.h"
#include "pengui/PicDataInterface.h"

namespace pengui
{

namespace pic_data_fnc { struct Sample; }

// Picture of palette indices with a per-pixel alpha (0 transparent). Indices
// must lie inside the palette (the resource reader checks this). Nothing is owned.
class AlphaPicData8 : public PicDataInterface
{
public:
	// Only the two pointers are kept, so both arrays must outlive this object.
	AlphaPicData8(Coord2D const& size, AlphaP const* pixels_ptr, AlphaRGB const* palette_ptr);
	~AlphaPicData8() override = default;

	void blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	// The bare destination pointer carries no length, so the caller must provide enough room
	// before calling; the same holds for accumulate and copy.
	void interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const override;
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
	// Counted in 64 bits because a product of two sides can pass 32 bits: 65536 by 65536 is 2^32.
	std::int64_t get_nbr_pixels() const;
	pic_data_fnc::Sample sample(std::int64_t i) const;

	AlphaP const* _pixels_ptr = nullptr;
	// No palette size is stored beside it, so an index cannot be checked at drawing time.
	AlphaRGB const* _palette_ptr = nullptr;
};

}  // namespace pengui
