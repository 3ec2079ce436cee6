#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/PicDataInterface.h"

namespace pengui
{

// Opaque picture of 32-bit pixels; the alpha byte is copied along, never
// interpreted. Nothing is owned.
class PicData24 : public PicDataInterface
{
public:
	PicData24(Coord2D const& size, AlphaRGB const* pixels_ptr);
	~PicData24() override = default;

	void blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const override;
	void accumulate(AlphaRGBInt* acc_ptr) const override;
	void copy(AlphaRGB* dst_ptr) const override;

private:
	std::int64_t get_nbr_pixels() const;

	AlphaRGB const* _pixels_ptr = nullptr;
};

}  // namespace pengui
