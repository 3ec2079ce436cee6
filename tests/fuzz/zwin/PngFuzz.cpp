#include "fuzz/FuzzFile.h"
#include "fuzz/Targets.h"

#include "brn/zwin/Bitmap.h"
#include "brn/zwin/PngLoader.h"
#include "lib/brn/zwin/png_write.h"

#include <png.h>

using brn::zwin::Bitmap;
using brn::zwin::PngLoader;

namespace plx_fuzz
{

namespace
{

// Any bytes as a picture from memory: refused whole, leaving the bitmap as
// it was, or decoded within the size limits.
void run(uint8_t const* data_ptr, size_t len)
{
	Bitmap bitmap;
	bitmap.resize(1, 1);
	const bool ok_flag = PngLoader::read_png(bitmap, data_ptr, len);
	if (! ok_flag)
	{
		require(bitmap.get_width() == 1 && bitmap.get_height() == 1, "png: a refused picture leaves the bitmap");
		return;
	}
	require(bitmap.get_width() <= PngLoader::MAX_SIDE && bitmap.get_height() <= PngLoader::MAX_SIDE, "png: sides within the limit");
	require(bitmap.get_width() * bitmap.get_height() <= PngLoader::MAX_PIXELS, "png: pixels within the limit");
	// Reads every pixel, for the address sanitizer.
	(void) bitmap.is_fully_transparent();
}

Bytes write_png(char const* name, plx_png_desc const& desc)
{
	const std::string path = scratch_path(name);
	if (plx_png_write(path.c_str(), &desc) != 0)
	{
		return Bytes();
	}
	return read_scratch_file(path);
}

// One picture of each colour type the loader converts, small enough for the
// mutations to reach the pixel data.
std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	unsigned char const rgb [] = { 255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7, 1, 2, 3, 200, 100, 50 };
	seeds.push_back(write_png("rgb.png", { 3, 2, 8, PNG_COLOR_TYPE_RGB, 0, rgb, 9, nullptr, 0, nullptr, 0 }));
	seeds.push_back(write_png("rgb_i.png", { 3, 2, 8, PNG_COLOR_TYPE_RGB, 1, rgb, 9, nullptr, 0, nullptr, 0 }));
	unsigned char const rgba [] = { 1, 2, 3, 4, 50, 60, 70, 0, 255, 255, 255, 255, 9, 9, 9, 128 };
	seeds.push_back(write_png("rgba.png", { 2, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, rgba, 8, nullptr, 0, nullptr, 0 }));
	unsigned char const gray [] = { 0, 128, 255, 7 };
	seeds.push_back(write_png("gray.png", { 2, 2, 8, PNG_COLOR_TYPE_GRAY, 0, gray, 2, nullptr, 0, nullptr, 0 }));
	unsigned char const gray_a [] = { 0, 255, 128, 0, 255, 128, 7, 7 };
	seeds.push_back(write_png("gray_a.png", { 2, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, 0, gray_a, 4, nullptr, 0, nullptr, 0 }));
	unsigned char const pal [] = { 255, 0, 0, 0, 255, 0, 0, 0, 255 };
	unsigned char const trns [] = { 0, 128 };
	unsigned char const idx [] = { 0x01, 0x20 };   // 2 bits a pixel: 0 0 0 1 / 0 2 0 0
	seeds.push_back(write_png("pal.png", { 4, 2, 2, PNG_COLOR_TYPE_PALETTE, 0, idx, 1, pal, 3, trns, 2 }));
	unsigned char const deep [] = { 0, 1, 2, 3, 4, 5, 250, 251, 252, 253, 254, 255 };
	seeds.push_back(write_png("deep.png", { 2, 1, 16, PNG_COLOR_TYPE_RGB, 0, deep, 12, nullptr, 0, nullptr, 0 }));
	return seeds;
}

}  // namespace

Target const png { "png", &run, &make_seeds };

}  // namespace plx_fuzz
