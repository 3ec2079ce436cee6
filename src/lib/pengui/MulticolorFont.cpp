/*
 * Builds a font from an indexed picture, then draws its characters by blending palette colours
 * into the buffer.
 */
#include "pengui/MulticolorFont.h"

#include "pengui/RenderingBufferInterface.h"
#include "pengui/pic_data_fnc.h"

namespace pengui
{

MulticolorFont::MulticolorFont(Coord2D const& pic_size, AlphaP const* pixels_ptr,
                               AlphaRGB const* palette_ptr)
:	FontInterface(pic_size), _pixels_ptr(pixels_ptr), _palette_ptr(palette_ptr)
{
	// The last picture row holds markers, not glyph pixels: a 100 x 12 picture has them from index
	// 1100.
	std::int64_t const marker_row = std::int64_t(pic_size.x) * (pic_size.y - 1);
	build_char_list([this, marker_row] (int x) { return _pixels_ptr [marker_row + x].index; });
}

void MulticolorFont::blit_char(Rect const& src_arg, Coord2D const& dst_arg,
                               RenderingBufferInterface& buf, long /*color*/) const
{
	// Clipping works on copies, and the loops below rely on both being inside their pictures.
	Rect src = src_arg;
	Coord2D dst = dst_arg;
	if (!clip_char(src, dst, buf.get_size()))
	{
		return;
	}
	int const pic_w = get_pic_size().x;
	int const buf_w = buf.get_size().x;
	AlphaRGB* const buf_ptr = buf.get_data_ptr();
	for (int r = 0; r < src.bottom - src.top; ++r)
	{
		AlphaP const* s = _pixels_ptr + std::int64_t(src.top + r) * pic_w + src.left;
		AlphaRGB* d = buf_ptr + std::int64_t(dst.y + r) * buf_w + dst.x;
		for (int c = 0; c < src.right - src.left; ++c)
		{
			// Turns transparency into opacity: a stored 0 gives 255, full colour, and 255 gives 0.
			pic_data_fnc::toward_rgb(d [c], _palette_ptr [s [c].index], 255 - s [c].a);
		}
	}
}

}  // namespace pengui
