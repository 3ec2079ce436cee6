#pragma once

#include <string>

namespace brn::zwin
{

class Bitmap;

// Decodes PNG data with libpng into 8-bit ARGB pixels. The bitmap is replaced
// only by a complete decode: a damaged or oversized image answers false with
// an ERROR line and leaves it as it was.
class PngLoader
{
public:
	// libpng's own default side limit; the pixel limit keeps one decode
	// below 256 MiB.
	static constexpr unsigned long MAX_SIDE = 1000000;
	static constexpr unsigned long MAX_PIXELS = 1UL << 26;

	// True when the data is PNG and was decoded into the bitmap.
	static bool read_png(Bitmap& bitmap, std::string const& path);
	static bool read_png(Bitmap& bitmap, unsigned char const* data_ptr, unsigned long length);

	PngLoader() = delete;
};

}  // namespace brn::zwin
