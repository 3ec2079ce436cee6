/*
 * Lays out one line of text and cuts its glyphs to what is visible. print works in frame
 * coordinates, finds the visible rectangle and the starting pen, and then hands each visible glyph
 * part to blit_char. clip_char offers derived fonts a second cut against the picture and the
 * buffer. The glyph list has to be filled before print can draw something.
 */
#include "pengui/FontInterface.h"

#include "pengui/RenderingBufferInterface.h"
#include "pengui/TextFrame.h"

#include <algorithm>

namespace pengui
{

// The bottom row of the picture holds the markers, so it does not count as character height.
FontInterface::FontInterface(Coord2D const& pic_size)
:	_pic_size(pic_size)
,	_char_height(pic_size.y - 1)
{
}

void FontInterface::print(Rect const& area, RenderingBufferInterface& buf,
                          TextFrame const& frame) const
{
	Coord2D const& frame_size = frame.get_size();
	Coord2D const& buf_size = buf.get_size();
	// The four visible limits are in frame coordinates; 64-bit sums keep area.left plus the buffer
	// width from overflowing.
	std::int64_t const vis_l = std::max(area.left, 0);
	std::int64_t const vis_r = std::min({std::int64_t(area.right), std::int64_t(frame_size.x),
	                                     std::int64_t(area.left) + buf_size.x});
	std::int64_t const vis_t = std::max(area.top, 0);
	std::int64_t const vis_b = std::min({std::int64_t(area.bottom), std::int64_t(frame_size.y),
	                                     std::int64_t(_char_height),
	                                     std::int64_t(area.top) + buf_size.y});
	if (vis_l >= vis_r || vis_t >= vis_b)
	{
		return;
	}
	std::string const& text = frame.get_mapped_text();
	auto const glyph_of = [this] (char c) -> CharDim const* {
		// Going through unsigned char keeps bytes above 127 from becoming negative indexes.
		size_t const code = static_cast<unsigned char>(c);
		return (code < _char_list.size()) ? &_char_list [code] : nullptr;
	};

	std::int64_t text_width = 0;
	for (char c : text)
	{
		if (CharDim const* g = glyph_of(c))
		{
			text_width += g->width;
		}
	}
	std::int64_t pen = 0;
	switch (frame.get_justification())
	{
	case TextFrame::Justification_LEFT:   pen = 0; break;
	// A 60 pixel text in a 100 pixel frame starts at 20; a 130 pixel text starts at -15 and loses
	// both ends.
	case TextFrame::Justification_CENTER: pen = (frame_size.x - text_width) / 2; break;
	default:                              pen = frame_size.x - text_width; break;
	}

	for (char c : text)
	{
		CharDim const* g = glyph_of(c);
		if (g == nullptr)
		{
			continue;
		}
		std::int64_t const cut_l = std::max<std::int64_t>(vis_l - pen, 0);
		std::int64_t const cut_r = std::max<std::int64_t>(pen + g->width - vis_r, 0);
		// False for a glyph wholly outside the visible range, whose cuts add up to at least its
		// width.
		if (g->width > cut_l + cut_r)
		{
			Rect const src(int(g->pos + cut_l), int(vis_t), int(g->pos + g->width - cut_r), int(vis_b));
			Coord2D const dst(int(pen + cut_l - area.left), int(vis_t - area.top));
			blit_char(src, dst, buf, frame.get_font_color());
		}
		// Advances for hidden glyphs too, since the later ones depend on it.
		pen += g->width;
	}
}

bool FontInterface::clip_char(Rect& src, Coord2D& dst, Coord2D const& buf_size) const
{
	// One cut serves source and destination, so they stay aligned: src.left = 10 with dst.x = -3
	// gives left = 13 and a destination of 0.
	std::int64_t const cut_l = std::max({0, -src.left, -dst.x});
	std::int64_t const cut_t = std::max({0, -src.top, -dst.y});
	std::int64_t const right = std::min({std::int64_t(src.right), std::int64_t(_pic_size.x),
	                                     std::int64_t(src.left) + buf_size.x - dst.x});
	std::int64_t const bottom = std::min({std::int64_t(src.bottom), std::int64_t(_char_height),
	                                      std::int64_t(src.top) + buf_size.y - dst.y});
	std::int64_t const left = src.left + cut_l;
	std::int64_t const top = src.top + cut_t;
	if (left >= right || top >= bottom)
	{
		return false;
	}
	src = Rect(int(left), int(top), int(right), int(bottom));
	dst = Coord2D(int(dst.x + cut_l), int(dst.y + cut_t));
	return true;
}

}  // namespace pengui
