#pragma once

#include "pengui/RenderingBufferInterface.h"
#include "pengui/Rect.h"
#include "pengui/TextFrame.h"

#include <string>
#include <vector>

namespace pengui
{
class FontInterface;
}

namespace pengui::x11
{

// Pixels in memory for what the X11 back end draws of its own (the pop-up
// menu, the text entry field), with the toolkit's fonts.
class PixelBuffer : public RenderingBufferInterface
{
public:
	explicit PixelBuffer(Coord2D const& size);

	AlphaRGB* get_data_ptr() override { return _pix_arr.data(); }
	void blit(Coord2D const& /*pos*/, Coord2D const& /*size*/) override {}

	void fill(Rect const& zone, AlphaRGB col);
	// One line of UTF-8 in box, cut to it. Without a font nothing is printed.
	void print(FontInterface const* font_ptr, Rect const& box, std::string const& text, long rgb,
	           TextFrame::Justification just = TextFrame::Justification_LEFT);
	// Width of the text in that font; 0 without one.
	static int text_width(FontInterface const* font_ptr, std::string const& text);

private:
	std::vector<AlphaRGB> _pix_arr;
};

}  // namespace pengui::x11
