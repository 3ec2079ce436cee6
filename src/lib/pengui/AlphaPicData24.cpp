/*
 * Draws and combines pictures whose pixels carry their own alpha. The drawing methods hand a small
 * per-pixel function to the helpers of pic_data_fnc, which call it with a source index.
 * Interpolating, accumulating and copying instead run over the whole picture by index, with no
 * clipping.
 */
#include "pengui/AlphaPicData24.h"

#include "pengui/AlphaRGBInt.h"
#include "pengui/pic_data_fnc.h"

#include <algorithm>

namespace pengui
{

using namespace pic_data_fnc;

AlphaPicData24::AlphaPicData24(Coord2D const& size, AlphaRGB const* pixels_ptr)
:	PicDataInterface(size), _pixels_ptr(pixels_ptr)
{
}

std::int64_t AlphaPicData24::get_nbr_pixels() const
{
	// The cast comes before the product, so that it is computed in 64 bits.
	return std::int64_t(get_size().x) * get_size().y;
}

void AlphaPicData24::blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		AlphaRGB const& s = _pixels_ptr [i];
		int const a = s.a;
		// Opaque pixels are copied whole, alpha included. The formula below would darken them: 255
		// * 255 >> 8 is 254.
		if (a == 255)
		{
			d = s;
		}
		else if (a != 0)
		{
			// The weights add up to 255 but the shift divides by 256, so results lean low: source
			// 200 over 100 with alpha 128 gives (25600 + 12700) >> 8 = 149. The destination's
			// alpha is left as it was.
			d.b = std::uint8_t((s.b * a + d.b * (255 - a)) >> 8);
			d.g = std::uint8_t((s.g * a + d.g * (255 - a)) >> 8);
			d.r = std::uint8_t((s.r * a + d.r * (255 - a)) >> 8);
		}
	});
}

void AlphaPicData24::multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		multiply_alpha(d, Sample{_pixels_ptr [i], _pixels_ptr [i].a});
	});
}

void AlphaPicData24::add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		add_alpha(d, Sample{_pixels_ptr [i], _pixels_ptr [i].a});
	});
}

void AlphaPicData24::interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const
{
	auto const* other_ptr = dynamic_cast<AlphaPicData24 const*>(&other);
	// Another kind of picture, or one with fewer pixels, leaves dst_ptr untouched; the caller gets
	// no sign of it. The count test keeps the loop within the other picture's pixels.
	if (other_ptr == nullptr || other_ptr->get_nbr_pixels() < get_nbr_pixels())
	{
		return;
	}
	int const k = interpolation_weight(t);
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		AlphaRGB const& a = _pixels_ptr [i];
		AlphaRGB const& b = other_ptr->_pixels_ptr [i];
		lerp_rgb(dst_ptr [i], a, b, k);
		// Alpha is mixed with the same weight k as the colours, so the two stay in step.
		dst_ptr [i].a = lerp(a.a, b.a, k);
	}
}

void AlphaPicData24::accumulate(AlphaRGBInt* acc_ptr) const
{
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		AlphaRGB const& p = _pixels_ptr [i];
		// Sums are added to what acc_ptr already holds, so several pictures can be gathered in
		// turn; the caller sets the starting values.
		acc_ptr [i].a += p.a;
		acc_ptr [i].r += p.r;
		acc_ptr [i].g += p.g;
		acc_ptr [i].b += p.b;
	}
}

void AlphaPicData24::copy(AlphaRGB* dst_ptr) const
{
	std::copy(_pixels_ptr, _pixels_ptr + get_nbr_pixels(), dst_ptr);
}

void AlphaPicData24::blit_rotate(float x, float y, Coord2D const& size, float angle,
                                 RenderingBufferInterface& buf, Rect const& clip) const
{
	// The plain version is the opacity version at 1.0, which keeps one drawing path for both.
	blit_rotate_alpha(x, y, size, angle, buf, clip, 1.0f);
}

void AlphaPicData24::blit_rotate_alpha(float x, float y, Coord2D const& /*size*/, float angle,
                                       RenderingBufferInterface& buf, Rect const& clip,
                                       float opacity) const
{
	draw_rotated(*this, x, y, angle, buf, clip, opacity, [this] (std::int64_t i) {
		return Sample{_pixels_ptr [i], _pixels_ptr [i].a};
	});
}

void AlphaPicData24::do_blit_subpix(float x, float y, Coord2D const& size,
                                    RenderingBufferInterface& buf, Rect const& clip) const
{
	do_blit_subpix_alpha(x, y, size, buf, clip, 1.0f);
}

void AlphaPicData24::do_blit_subpix_alpha(float x, float y, Coord2D const& size,
                                          RenderingBufferInterface& buf, Rect const& clip,
                                          float opacity) const
{
	draw_subpix(*this, x, y, size, buf, clip, opacity, [this] (std::int64_t i) {
		return Sample{_pixels_ptr [i], _pixels_ptr [i].a};
	});
}

}  // namespace pengui
