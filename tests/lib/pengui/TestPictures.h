/*
 * Builds small alpha pictures in memory for drawing tests: a function of x and y, or a single
 * colour, fills a pixel array, and pic() offers it as a picture with a chosen hot point.
 */
#pragma once

#include "pengui/AlphaPicData24.h"
#include "pengui/Picture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace pengui_test
{

inline pengui::AlphaRGB argb(int a, int r, int g, int b)
{
	// The braces list blue first and alpha last, the reverse of the parameters; the casts keep the
	// low 8 bits, so 256 would become 0.
	return pengui::AlphaRGB { std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), std::uint8_t(a) };
}

// Alpha picture data that keeps its own pixels.
class OwnedPic
{
public:
	using PixelFnc = std::function<pengui::AlphaRGB (int x, int y)>;

	OwnedPic(pengui::Coord2D const& size, PixelFnc const& fnc)
	:	_pix_arr(std::size_t(size.x) * std::size_t(size.y))
	{
		for (int y = 0; y < size.y; ++y)
		{
			for (int x = 0; x < size.x; ++x)
			{
				// Rows follow each other without padding: at width 4, pixel (1, 2) has index 9.
				_pix_arr [std::size_t(y) * std::size_t(size.x) + std::size_t(x)] = fnc(x, y);
			}
		}
		_data_ptr = std::make_unique<pengui::AlphaPicData24>(size, _pix_arr.data());
	}
	OwnedPic(pengui::Coord2D const& size, pengui::AlphaRGB col)
	:	OwnedPic(size, [col] (int, int) { return col; }) {}

	// A picture of the data with its hot point at hot.
	pengui::Picture pic(pengui::Coord2D const& hot = pengui::Coord2D()) const
	{
		pengui::Picture p;
		p.set_data(*_data_ptr);
		p.set_hot(hot);
		return p;
	}

private:
	std::vector<pengui::AlphaRGB> _pix_arr;
	std::unique_ptr<pengui::AlphaPicData24> _data_ptr;
};

}  // namespace pengui_test
