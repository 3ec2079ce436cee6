#pragma once

#include "pengui/AlphaRGB.h"

namespace pengui
{

// Colour c with intensity g (0..255) over an opaque pixel: each channel moves
// g / 256 of the way, rounded towards minus infinity, so 255 stops one short
// of the colour. The pixel's fourth byte is not drawn.
class PixBlenderOpaque
{
public:
	static void blend(AlphaRGB& d, int g, AlphaRGB const& c)
	{
		d.r = mix(d.r, c.r, g);
		d.g = mix(d.g, c.g, g);
		d.b = mix(d.b, c.b, g);
	}

private:
	static std::uint8_t mix(int d, int s, int g)
	{
		// Arithmetic shift of the signed product.
		return static_cast<std::uint8_t>(d + (((s - d) * g) >> 8));
	}
};

}  // namespace pengui
