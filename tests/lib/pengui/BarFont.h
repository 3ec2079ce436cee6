#pragma once

#include "pengui/UnicolorFont.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pengui_test
{

// 128 glyphs one pixel wide and five high: each character prints as a
// column whose pattern follows its code.
class BarFont
{
public:
	BarFont()
	{
		for (int y = 0; y < 5; ++y)
		{
			for (int x = 0; x < 128; ++x)
			{
				_mask.push_back(((x >> y) & 1) != 0 ? 255 : 0);
			}
		}
		for (int x = 0; x < 128; ++x)
		{
			_mask.push_back(std::uint8_t(x & 1));
		}
		_font_ptr = std::make_unique<pengui::UnicolorFont>(pengui::Coord2D(128, 6), _mask.data());
	}
	pengui::FontInterface const& font() const { return *_font_ptr; }

private:
	std::vector<unsigned char> _mask;
	std::unique_ptr<pengui::UnicolorFont> _font_ptr;
};

}  // namespace pengui_test
