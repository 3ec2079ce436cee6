/*
 * Copies pictures between cairo image surfaces and RGBA byte buffers, pixel by pixel. One
 * direction divides the colours by alpha, the other multiplies them by it. Rows are stepped by
 * cairo's stride, which may exceed width * 4, while the RGBA rows are packed.
 */
#include "CairoImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace skin_gen
{

apic_writer::RgbaImage rgba_from_surface(cairo_surface_t* surface)
{
	// Pending drawing must reach the pixel memory before it is read directly.
	cairo_surface_flush(surface);
	apic_writer::RgbaImage img;
	img.width = cairo_image_surface_get_width(surface);
	img.height = cairo_image_surface_get_height(surface);
	int const stride = cairo_image_surface_get_stride(surface);
	unsigned char const* const data = cairo_image_surface_get_data(surface);
	img.rgba.resize(std::size_t(img.width) * std::size_t(img.height) * 4);
	for (int y = 0; y < img.height; ++y)
	{
		for (int x = 0; x < img.width; ++x)
		{
			std::uint32_t px = 0;
			std::memcpy(&px, data + y * stride + x * 4, 4);
			std::uint32_t const a = px >> 24;
			std::uint8_t* const d = &img.rgba [(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
			// Alpha 0 would divide by zero below, and no colour survives it anyway.
			if (a == 0)
			{
				d [0] = d [1] = d [2] = d [3] = 0;
				continue;
			}
			for (int c = 0; c < 3; ++c)
			{
				std::uint32_t const v = (px >> (16 - 8 * c)) & 255u;
				// Adding a / 2 rounds: v 64 at alpha 128 gives 16384 / 128 = 128. The cap holds a
				// colour above its alpha to 255.
				d [c] = std::uint8_t(std::min<std::uint32_t>((v * 255u + a / 2) / a, 255u));
			}
			d [3] = std::uint8_t(a);
		}
	}
	return img;
}

cairo_surface_t* surface_from_rgba(apic_writer::RgbaImage const& img)
{
	cairo_surface_t* const surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
	cairo_surface_flush(surface);
	int const stride = cairo_image_surface_get_stride(surface);
	unsigned char* const data = cairo_image_surface_get_data(surface);
	for (int y = 0; y < img.height; ++y)
	{
		for (int x = 0; x < img.width; ++x)
		{
			std::uint8_t const* const s = &img.rgba [(std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4];
			std::uint32_t const a = s [3];
			std::uint32_t px = a << 24;
			for (int c = 0; c < 3; ++c)
			{
				// The reverse step: 128 at alpha 128 gives 16511 / 255 = 64.
				px |= ((std::uint32_t(s [c]) * a + 127u) / 255u) << (16 - 8 * c);
			}
			std::memcpy(data + y * stride + x * 4, &px, 4);
		}
	}
	// Tells cairo that the pixels changed behind its back.
	cairo_surface_mark_dirty(surface);
	return surface;
}

}  // namespace skin_gen
