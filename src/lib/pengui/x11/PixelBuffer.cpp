/*
 * Draws filled rectangles and single lines of text into an array of pixels held row by row, top
 * row first. Text reaches the font as MacRoman: printing and measuring both convert it first, so a
 * measured width is that of the characters printed.
 */
#include "pengui/x11/PixelBuffer.h"

#include "pengui/FontInterface.h"
#include "pengui/MacRoman.h"

#include <algorithm>

namespace pengui::x11
{

PixelBuffer::PixelBuffer(Coord2D const& size)
:	RenderingBufferInterface(Coord2D(std::max(size.x, 0), std::max(size.y, 0)))
,	_pix_arr(std::size_t(get_size().x) * std::size_t(get_size().y))
{
}

void PixelBuffer::fill(Rect const& zone, AlphaRGB col)
{
	Coord2D const& size = get_size();
	for (int y = std::max(zone.top, 0); y < std::min(zone.bottom, size.y); ++y)
	{
		for (int x = std::max(zone.left, 0); x < std::min(zone.right, size.x); ++x)
		{
			_pix_arr[std::size_t(y) * std::size_t(size.x) + std::size_t(x)] = col;
		}
	}
}

void PixelBuffer::print(FontInterface const* font_ptr, Rect const& box, std::string const& text, long rgb,
                        TextFrame::Justification just)
{
	if (font_ptr == nullptr || box.left >= box.right || box.top >= box.bottom)
	{
		return;
	}
	TextFrame frame;
	frame.set_size(Coord2D(box.right - box.left, box.bottom - box.top));
	frame.set_justification(just);
	frame.set_font_color(rgb);
	frame.set_text(MacRoman::from_system(text).c_str());
	Coord2D const& size = get_size();
	// The buffer's bounds are given relative to the box's corner: for a box at x 16 in a buffer
	// 100 wide, they run from -16 to 84.
	font_ptr->print(Rect(-box.left, -box.top, size.x - box.left, size.y - box.top), *this, frame);
}

int PixelBuffer::text_width(FontInterface const* font_ptr, std::string const& text)
{
	if (font_ptr == nullptr)
	{
		return 0;
	}
	auto const& char_list = font_ptr->get_char_list();
	int width = 0;
	for (char c : MacRoman::from_system(text))
	{
		// Where char is signed, codes from 128 up would become huge indices without the cast and
		// count as 0 wide.
		std::size_t const code = static_cast<unsigned char>(c);
		width += (code < char_list.size()) ? char_list[code].width : 0;
	}
	return width;
}

}  // namespace pengui::x11
