/*
 * Loads a PNG through libpng's simplified API, which reads the header first and then decodes into
 * a buffer sized from it.
 */
#include "PngReader.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace apic_writer
{

RgbaImage read_png(std::string const& path)
{
	png_image image;
	std::memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
	{
		throw std::runtime_error("Cannot read the image " + path + ": " + image.message);
	}
	// Must be set between the two calls: both the buffer size and the decoding follow it, at 4
	// bytes per pixel.
	image.format = PNG_FORMAT_RGBA;
	RgbaImage out;
	out.width = int(image.width);
	out.height = int(image.height);
	out.rgba.resize(PNG_IMAGE_SIZE(image));
	if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0)
	{
		std::string const msg = image.message;
		png_image_free(&image);
		throw std::runtime_error("Cannot read the image " + path + ": " + msg);
	}
	return out;
}

}  // namespace apic_writer
