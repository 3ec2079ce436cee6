/*
 * Draws a palette-indexed picture by turning each index into its colour at the moment of use.
 * Clipped drawing and whole-picture array work both go through that lookup, so the pixel bytes and
 * the palette must both outlive the object.
 */
#include "pengui/PicData8.h"

#include "pengui/AlphaRGBInt.h"
#include "pengui/pic_data_fnc.h"

namespace pengui
{

using namespace pic_data_fnc;

PicData8::PicData8(Coord2D const& size, unsigned char const* pixels_ptr,
                   AlphaRGB const* palette_ptr)
:	PicDataInterface(size), _pixels_ptr(pixels_ptr), _palette_ptr(palette_ptr)
{
}

// Counts in 64 bits, as the int product of two large sides could overflow.
std::int64_t PicData8::get_nbr_pixels() const
{
	return std::int64_t(get_size().x) * get_size().y;
}

void PicData8::blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		// Copies the whole palette entry, its alpha byte included.
		d = _palette_ptr [_pixels_ptr [i]];
	});
}

void PicData8::multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		mul_rgb(d, _palette_ptr [_pixels_ptr [i]]);
	});
}

void PicData8::add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		add_rgb(d, _palette_ptr [_pixels_ptr [i]]);
	});
}

void PicData8::interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const
{
	// Only another indexed picture with at least as many pixels can be mixed in; otherwise dst_ptr
	// stays as it was.
	auto const* other_ptr = dynamic_cast<PicData8 const*>(&other);
	if (other_ptr == nullptr || other_ptr->get_nbr_pixels() < get_nbr_pixels())
	{
		return;
	}
	int const k = interpolation_weight(t);
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		// Colours are mixed, not indices, and each side uses its own palette: index 3 may be a
		// different colour in each picture.
		lerp_rgb(dst_ptr [i], _palette_ptr [_pixels_ptr [i]],
		         other_ptr->_palette_ptr [other_ptr->_pixels_ptr [i]], k);
	}
}

void PicData8::accumulate(AlphaRGBInt* acc_ptr) const
{
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		AlphaRGB const& p = _palette_ptr [_pixels_ptr [i]];
		// Sums over what acc_ptr already holds, so several pictures can be added in turn.
		acc_ptr [i].r += p.r;
		acc_ptr [i].g += p.g;
		acc_ptr [i].b += p.b;
	}
}

void PicData8::copy(AlphaRGB* dst_ptr) const
{
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		AlphaRGB const& p = _palette_ptr [_pixels_ptr [i]];
		// Only the colour is written; the alpha in dst_ptr is kept.
		dst_ptr [i].r = p.r;
		dst_ptr [i].g = p.g;
		dst_ptr [i].b = p.b;
	}
}

}  // namespace pengui
