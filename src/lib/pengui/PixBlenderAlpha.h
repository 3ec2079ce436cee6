#pragma once

#include "pengui/AlphaRGB.h"

namespace pengui
{

// Non-premultiplied "over": colour c with opacity g (0..255) over the pixel,
// normalised by the resulting opacity, in integers.
class PixBlenderAlpha
{
public:
	static void blend(AlphaRGB& d, int g, AlphaRGB const& c)
	{
		int const d_a = d.a;
		int const n_a = g + d_a - ((g * d_a + 255) >> 8);
		int const k = 65536 / (n_a + 1);
		int const w = ((d_a * (255 - g)) >> 8) * k;
		int const gk = g * k;
		d.a = static_cast<std::uint8_t>(n_a);
		d.r = static_cast<std::uint8_t>((d.r * w + gk * c.r) >> 16);
		d.g = static_cast<std::uint8_t>((d.g * w + gk * c.g) >> 16);
		d.b = static_cast<std::uint8_t>((d.b * w + gk * c.b) >> 16);
	}
};

}  // namespace pengui
