#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/PicDataInterface.h"

namespace pengui
{

// Opaque picture of palette indices. Indices must lie inside the palette
// (the resource reader checks this). Nothing is owned.
class PicData8 : public PicDataInterface
{
public:
	PicData8(Coord2D const& size, unsigned char const* pixels_ptr, AlphaRGB const* palette_ptr);
	~PicData8() override = default;

	void blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const override;
	void interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const override;
	void accumulate(AlphaRGBInt* acc_ptr) const override;
	void copy(AlphaRGB* dst_ptr) const override;

private:
	std::int64_t get_nbr_pixels() const;

	unsigned char const* _pixels_ptr = nullptr;
	AlphaRGB const* _palette_ptr = nullptr;
};

}  // namespace pengui
