#pragma once

#include "pengui/FontInterface.h"

namespace pengui
{

// A font drawn in any one colour through its coverage mask (0 no ink, 255
// full ink). The mask is not owned.
class UnicolorFont : public FontInterface
{
public:
	UnicolorFont(Coord2D const& pic_size, unsigned char const* mask_ptr);
	~UnicolorFont() override = default;

	void blit_char(Rect const& src, Coord2D const& dst, RenderingBufferInterface& buf,
	               long color) const override;

private:
	unsigned char const* const _mask_ptr;
};

}  // namespace pengui
