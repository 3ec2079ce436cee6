/*
 * Turns a pixel array into a PNG file with libpng. The public function packs the colours and
 * builds the row table, then write_rows encodes them into a temporary file, which is committed
 * once encoding and closing have both succeeded.
 */
#include "pengui/headless/PngWriter.h"

#include "brn/sys/FileReplace.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace pengui::headless
{

namespace
{

// libpng reports errors by longjmp: nothing with a destructor may live
// between setjmp and the calls that can fail.
bool write_rows(std::FILE* file_ptr, std::vector<png_bytep> const& row_ptr_arr,
                Coord2D const& size)
{
	png_structp png_ptr = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	if (png_ptr == nullptr)
	{
		return false;
	}
	png_infop info_ptr = png_create_info_struct(png_ptr);
	if (info_ptr == nullptr || setjmp(png_jmpbuf(png_ptr)))
	{
		// Reached when the info struct is missing or when a later libpng call jumps back to
		// setjmp; what was created is released in either case.
		png_destroy_write_struct(&png_ptr, &info_ptr);
		return false;
	}
	png_init_io(png_ptr, file_ptr);
	png_set_IHDR(png_ptr, info_ptr, png_uint_32(size.x), png_uint_32(size.y), 8,
	             PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
	             PNG_FILTER_TYPE_DEFAULT);
	png_write_info(png_ptr, info_ptr);
	png_write_image(png_ptr, const_cast<png_bytepp>(row_ptr_arr.data()));
	png_write_end(png_ptr, nullptr);
	png_destroy_write_struct(&png_ptr, &info_ptr);
	return true;
}

}  // namespace

int write_png_bgrx(std::string const& path, AlphaRGB const* pix_ptr, Coord2D const& size)
{
	if (size.x <= 0 || size.y <= 0)
	{
		return -1;
	}
	std::size_t const w = std::size_t(size.x);
	std::size_t const h = std::size_t(size.y);
	std::vector<png_byte> rgb_arr(w * h * 3);
	for (std::size_t i = 0; i < w * h; ++i)
	{
		rgb_arr[i * 3 + 0] = pix_ptr[i].r;
		rgb_arr[i * 3 + 1] = pix_ptr[i].g;
		rgb_arr[i * 3 + 2] = pix_ptr[i].b;
	}
	std::vector<png_bytep> row_ptr_arr(h);
	for (std::size_t y = 0; y < h; ++y)
	{
		// Rows are packed without padding: with a width of 2, row 1 starts at byte 6.
		row_ptr_arr[y] = rgb_arr.data() + y * w * 3;
	}

	brn::sys::FileReplace replace(path);
	std::FILE* file_ptr = std::fopen(replace.get_tmp_path().c_str(), "wb");
	if (file_ptr == nullptr)
	{
		return -1;
	}
	bool const ok_flag = write_rows(file_ptr, row_ptr_arr, size);
	// Closed after a failed encoding too. The result counts because fclose writes out the data
	// still buffered.
	bool const closed_flag = (std::fclose(file_ptr) == 0);
	if (!ok_flag || !closed_flag)
	{
		return -1;
	}
	return (replace.commit() == 0) ? 0 : -1;
}

}  // namespace pengui::headless
