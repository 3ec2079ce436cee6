#pragma once

#include "pengui/AlphaP.h"
#include "pengui/AlphaRGB.h"
#include "pengui/FontInterface.h"

namespace pengui
{

// A font drawn in the colours of its palette picture. Its alpha byte is a
// transparency: 0 draws the colour, 255 leaves the buffer. Nothing is owned.
class MulticolorFont : public FontInterface
{
public:
	MulticolorFont(Coord2D const& pic_size, AlphaP const* pixels_ptr, AlphaRGB const* palette_ptr);
	~MulticolorFont() override = default;

	// The colour is not used.
	void blit_char(Rect const& src, Coord2D const& dst, RenderingBufferInterface& buf,
	               long color) const override;

private:
	AlphaP const* const _pixels_ptr;
	AlphaRGB const* const _palette_ptr;
};

}  // namespace pengui
