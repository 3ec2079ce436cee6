/*
 * Decodes a PNG file through libpng into one packed buffer, 3 * w bytes a row from the top down,
 * with the size given through w and h. An image of another colour type or depth still sets the
 * size but returns no bytes.
 */
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plx_test
{

// An 8-bit RGB PNG as rows of R, G, B; empty when it cannot be read.
inline std::vector<std::uint8_t> read_png_rgb(std::string const& path, int& w, int& h)
{
	std::vector<std::uint8_t> rgb;
	std::FILE* f = std::fopen(path.c_str(), "rb");
	if (f == nullptr)
	{
		return rgb;
	}
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop info = png_create_info_struct(png);
	// On an error libpng jumps back here with a value other than 0, which skips the block and goes
	// on to the clean-up below.
	if (setjmp(png_jmpbuf(png)) == 0)
	{
		png_init_io(png, f);
		png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
		w = int(png_get_image_width(png, info));
		h = int(png_get_image_height(png, info));
		if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8)
		{
			png_bytepp rows = png_get_rows(png, info);
			for (int y = 0; y < h; ++y)
			{
				rgb.insert(rgb.end(), rows[y], rows[y] + 3 * w);
			}
		}
	}
	png_destroy_read_struct(&png, &info, nullptr);
	std::fclose(f);
	return rgb;
}

}  // namespace plx_test
