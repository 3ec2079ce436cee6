/*
 * Draws a block of direct-colour pixels into a rendering buffer, or merges it into plain pixel
 * arrays. The drawing methods confine themselves to the clipped overlap, plain copying going row
 * by row and the blending ones pixel by pixel. The array methods ignore clipping and walk the
 * whole picture by linear index, so their target needs room for as many pixels.
 */
#include "pengui/PicData24.h"

#include "pengui/AlphaRGBInt.h"
#include "pengui/pic_data_fnc.h"

#include <algorithm>

namespace pengui
{

using namespace pic_data_fnc;

PicData24::PicData24(Coord2D const& size, AlphaRGB const* pixels_ptr)
:	PicDataInterface(size), _pixels_ptr(pixels_ptr)
{
}

std::int64_t PicData24::get_nbr_pixels() const
{
	// Widened before multiplying: 50000 x 50000 gives 2.5e9, too much for a 32-bit int.
	return std::int64_t(get_size().x) * get_size().y;
}

void PicData24::blit(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	ClippingVar c;
	c.dest_ptr = &area;
	c.src_clip_ptr = &clip;
	c.src_width = get_size().x;
	c.dest_width = buf.get_size().x;
	c.dest_height = buf.get_size().y;
	// The parameter clip hides the inherited method, hence this->.
	this->clip(c);
	if (c.width <= 0 || c.height <= 0)
	{
		return;
	}
	AlphaRGB const* src_ptr = _pixels_ptr + c.src_offset;
	AlphaRGB* dst_ptr = buf.get_data_ptr() + c.dest_offset;
	for (int y = 0; y < c.height; ++y)
	{
		std::copy(src_ptr, src_ptr + c.width, dst_ptr);
		// Each side advances by its own full width, not by c.width: a 20-pixel overlap of a
		// 100-pixel-wide picture still steps 100.
		src_ptr += get_size().x;
		dst_ptr += c.dest_width;
	}
}

void PicData24::multiply(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		mul_rgb(d, _pixels_ptr [i]);
	});
}

void PicData24::add(Rect const& area, RenderingBufferInterface& buf, Rect const& clip) const
{
	walk_clipped(*this, area, buf, clip, [this] (std::int64_t i, AlphaRGB& d) {
		add_rgb(d, _pixels_ptr [i]);
	});
}

void PicData24::interpolate(AlphaRGB* dst_ptr, PicDataInterface const& other, float t) const
{
	auto const* other_ptr = dynamic_cast<PicData24 const*>(&other);
	// Another kind or a smaller picture leaves dst_ptr untouched.
	if (other_ptr == nullptr || other_ptr->get_nbr_pixels() < get_nbr_pixels())
	{
		return;
	}
	int const k = interpolation_weight(t);
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		lerp_rgb(dst_ptr [i], _pixels_ptr [i],
		         other_ptr->_pixels_ptr [i], k);
	}
}

void PicData24::accumulate(AlphaRGBInt* acc_ptr) const
{
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		AlphaRGB const& p = _pixels_ptr [i];
		// Adds to the existing totals, so the caller sets their starting value.
		acc_ptr [i].r += p.r;
		acc_ptr [i].g += p.g;
		acc_ptr [i].b += p.b;
	}
}

void PicData24::copy(AlphaRGB* dst_ptr) const
{
	for (std::int64_t i = 0; i < get_nbr_pixels(); ++i)
	{
		AlphaRGB const& p = _pixels_ptr [i];
		// The alpha of dst_ptr keeps its value, unlike in blit().
		dst_ptr [i].r = p.r;
		dst_ptr [i].g = p.g;
		dst_ptr [i].b = p.b;
	}
}

}  // namespace pengui
