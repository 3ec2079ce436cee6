#pragma once

#include "pengui/Coord2D.h"

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace plx_test
{

// The RGB bytes of a PNG file, empty when it cannot be read.
inline std::vector<std::uint8_t> read_png_rgb(std::string const& path, pengui::Coord2D& size)
{
	png_image image {};
	image.version = PNG_IMAGE_VERSION;
	if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
	{
		return {};
	}
	image.format = PNG_FORMAT_RGB;
	std::vector<std::uint8_t> pix(PNG_IMAGE_SIZE(image));
	if (png_image_finish_read(&image, nullptr, pix.data(), 0, nullptr) == 0)
	{
		return {};
	}
	size = pengui::Coord2D(int(image.width), int(image.height));
	return pix;
}

}  // namespace plx_test
