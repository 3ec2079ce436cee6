/*
 * Draws and combines palette pictures, where a pixel holds a colour index and its own alpha. Each
 * method reads pixels through sample, which joins the two into one colour and alpha pair; after
 * that the helpers of pic_data_fnc do the clipped, rotated and subpixel drawing. Whole-picture
 * operations loop over the index and give 32-bit or summed results, not palette indices.
 */
#include "pengui/AlphaPicData8.h"

#include "pengui/AlphaRGBInt.h"
#include "pengui/pic_data_fnc.h"

namespace pengui
{

using namespace pic_data_fnc;

// Pixels and palette are both borrowed and must outlive this object.
AlphaPicData8::AlphaPicData8(Coord2D const& size, AlphaP const* pixels_ptr,
                             AlphaRGB const* palette_ptr)
:	PicDataInterface(size), _pixels_ptr(pixels_ptr), _palette_ptr(palette_ptr)
{
}

pic_data_fnc::Sample AlphaPicData8::sample(std::int64_t i) const
{
	// A pixel with index 3 and alpha 128 gives palette entry 3 with alpha 128. The index is not
	// checked, so the palette must cover each index in use.
	return Sample{_palette_ptr [_pixels_ptr [i].index], _pixels_ptr [i].a};
}

std::int64_t AlphaPicData8::get_nbr_pixels() const
{
	return std::int64_t(get_size().x) * get_size().y;
}

void AlphaPicData8::blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		Sample const s = sample(i);
		if (s.a == 255)
		{
			// The palette entry is stored whole, so the destination receives the entry's alpha
			// byte, not the pixel's.
			d = s.col;
		}
		else if (s.a != 0)
		{
			toward_rgb(d, s.col, s.a);
		}
	});
}

void AlphaPicData8::multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		multiply_alpha(d, sample(i));
	});
}

void AlphaPicData8::add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		add_alpha(d, sample(i));
	});
}

void AlphaPicData8::interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const
{
	auto const* other_ptr = dynamic_cast<AlphaPicData8 const*>(&other);
	// On a mismatch dst_ptr keeps its old content.
	if (other_ptr == nullptr || other_ptr->get_nbr_pixels() < get_nbr_pixels())
	{
		return;
	}
	int const k = interpolation_weight(t);
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		Sample const a = sample(i);
		// The other picture is read through its own palette, so colours are mixed, not indices,
		// and the palettes may differ.
		Sample const b = other_ptr->sample(i);
		lerp_rgb(dst_ptr [i], a.col, b.col, k);
		dst_ptr [i].a = lerp(a.a, b.a, k);
	}
}

void AlphaPicData8::accumulate(AlphaRGBInt* acc_ptr) const
{
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		Sample const p = sample(i);
		// The alpha summed is the pixel's; the palette entry's own alpha is ignored.
		acc_ptr [i].a += p.a;
		acc_ptr [i].r += p.col.r;
		acc_ptr [i].g += p.col.g;
		acc_ptr [i].b += p.col.b;
	}
}

void AlphaPicData8::copy(AlphaRGB* dst_ptr) const
{
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		Sample const p = sample(i);
		dst_ptr [i] = p.col;
		// This must follow the colour copy, which also brings in the palette entry's alpha; in the
		// other order the pixel's alpha would be lost.
		dst_ptr [i].a = std::uint8_t(p.a);
	}
}

void AlphaPicData8::blit_rotate(float x, float y, Coord2D const& size, float angle,
                                 RenderingBufferInterface& buf, Rect const& clip) const
{
	blit_rotate_alpha(x, y, size, angle, buf, clip, 1.0f);
}

void AlphaPicData8::blit_rotate_alpha(float x, float y, Coord2D const& /*size*/, float angle,
                                       RenderingBufferInterface& buf, Rect const& clip,
                                       float opacity) const
{
	// The size argument is not used for rotation; the helper gets the picture itself.
	draw_rotated(*this, x, y, angle, buf, clip, opacity, [this] (std::int64_t i) {
		return sample(i);
	});
}

void AlphaPicData8::do_blit_subpix(float x, float y, Coord2D const& size,
                                    RenderingBufferInterface& buf, Rect const& clip) const
{
	do_blit_subpix_alpha(x, y, size, buf, clip, 1.0f);
}

void AlphaPicData8::do_blit_subpix_alpha(float x, float y, Coord2D const& size,
                                          RenderingBufferInterface& buf, Rect const& clip,
                                          float opacity) const
{
	draw_subpix(*this, x, y, size, buf, clip, opacity, [this] (std::int64_t i) {
		return sample(i);
	});
}

}  // namespace pengui
