/*
 * Draws characters in a given colour by blending it into the buffer as strongly as the mask says.
 * The mask has one byte per pixel in rows of the picture's width, and must outlive the font.
 */
#include "pengui/UnicolorFont.h"

#include "pengui/RenderingBufferInterface.h"
#include "pengui/pic_data_fnc.h"

namespace pengui
{

UnicolorFont::UnicolorFont(Coord2D const& pic_size, unsigned char const* mask_ptr)
:	FontInterface(pic_size), _mask_ptr(mask_ptr)
{
	// The bottom row marks the characters: in a picture of 100 x 11 it starts at offset 1000.
	std::int64_t const marker_row = std::int64_t(pic_size.x) * (pic_size.y - 1);
	build_char_list([this, marker_row] (int x) { return _mask_ptr [marker_row + x]; });
}

void UnicolorFont::blit_char(Rect const& src_arg, Coord2D const& dst_arg,
                             RenderingBufferInterface& buf, long color) const
{
	// Copies, because clip_char adjusts both to the buffer.
	Rect src = src_arg;
	Coord2D dst = dst_arg;
	if (!clip_char(src, dst, buf.get_size()))
	{
		return;
	}
	// 0xFF8000 becomes { 0x00, 0x80, 0xFF }.
	AlphaRGB const ink {std::uint8_t(color & 255), std::uint8_t((color >> 8) & 255),
	                    std::uint8_t((color >> 16) & 255), 0};
	int const pic_w = get_pic_size().x;
	int const buf_w = buf.get_size().x;
	AlphaRGB* const buf_ptr = buf.get_data_ptr();
	for (int r = 0; r < src.bottom - src.top; ++r)
	{
		unsigned char const* m = _mask_ptr + std::int64_t(src.top + r) * pic_w + src.left;
		AlphaRGB* d = buf_ptr + std::int64_t(dst.y + r) * buf_w + dst.x;
		for (int c = 0; c < src.right - src.left; ++c)
		{
			pic_data_fnc::toward_rgb(d [c], ink, m [c]);
		}
	}
}

}  // namespace pengui
