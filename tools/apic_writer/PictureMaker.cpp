/*
 * Converts RGBA pixels into the picture layouts of the resource. The size is checked once at the
 * entry, so the two builders can index the source freely. One builder gathers a palette as it
 * meets new colours and stores indices, the other only reorders the channels.
 */
#include "PictureMaker.h"

#include <map>
#include <stdexcept>

namespace apic_writer
{

namespace
{

// b, g, r, a as the resource stores them.
std::uint32_t bgra_key(std::uint8_t const* rgba, bool keep_alpha)
{
	// With the alpha dropped, pixels that differ only in it get the same key and share a palette
	// entry.
	std::uint32_t const a = keep_alpha ? rgba [3] : 255u;
	return std::uint32_t(rgba [2]) | (std::uint32_t(rgba [1]) << 8)
	     | (std::uint32_t(rgba [0]) << 16) | (a << 24);
}

// Opaque palettes keep the whole pixel (its fourth byte is copied along);
// alpha palettes hold the colour and the pixels the alpha.
ApicImage make_palette_picture(RgbaImage const& src, bool alpha_flag)
{
	ApicImage img;
	img.type = alpha_flag ? ApicImage::Type_ALPHA : ApicImage::Type_OPAQUE;
	img.depth = 8;
	img.width = src.width;
	img.height = src.height;
	std::map<std::uint32_t, std::uint8_t> index_map;
	size_t const nbr_pixels = size_t(src.width) * size_t(src.height);
	for (size_t i = 0; i < nbr_pixels; ++i)
	{
		std::uint8_t const* p = &src.rgba [i * 4];
		// An opaque picture has the fourth byte in its key, so one colour with two alpha values
		// takes two of the 256 entries.
		std::uint32_t const key = bgra_key(p, !alpha_flag);
		auto it = index_map.find(key);
		if (it == index_map.end())
		{
			// Checked before adding, so the last index given out is 255 and still fits its byte.
			if (index_map.size() == 256)
			{
				throw std::runtime_error("More than 256 colours for a palette picture");
			}
			// The size is read before the insertion, so the first colour gets index 0. The palette
			// grows by one entry in the same step, which keeps index and position equal.
			it = index_map.emplace(key, std::uint8_t(index_map.size())).first;
			for (int n = 0; n < 4; ++n)
			{
				img.palette.push_back(std::uint8_t(key >> (8 * n)));
			}
		}
		img.pixels.push_back(it->second);
		if (alpha_flag)
		{
			img.pixels.push_back(p [3]);
		}
	}
	return img;
}

// Depth 24 still takes 4 bytes per pixel, in the order blue, green, red, alpha; the opaque type
// carries the source's alpha byte along too.
ApicImage make_24_picture(RgbaImage const& src, bool alpha_flag)
{
	ApicImage img;
	img.type = alpha_flag ? ApicImage::Type_ALPHA : ApicImage::Type_OPAQUE;
	img.depth = 24;
	img.width = src.width;
	img.height = src.height;
	size_t const nbr_pixels = size_t(src.width) * size_t(src.height);
	img.pixels.reserve(nbr_pixels * 4);
	for (size_t i = 0; i < nbr_pixels; ++i)
	{
		std::uint8_t const* p = &src.rgba [i * 4];
		img.pixels.insert(img.pixels.end(), {p [2], p [1], p [0], p [3]});
	}
	return img;
}

}  // namespace

bool parse_picture_kind(PictureKind& kind, std::string const& name)
{
	static std::map<std::string, PictureKind> const kinds {
		{"opaque8", PictureKind::OPAQUE_8}, {"opaque24", PictureKind::OPAQUE_24},
		{"alpha8", PictureKind::ALPHA_8}, {"alpha24", PictureKind::ALPHA_24} };
	auto const it = kinds.find(name);
	// On an unknown name kind is left as it was, so the caller must look at the result before
	// using it.
	if (it == kinds.end())
	{
		return false;
	}
	kind = it->second;
	return true;
}

ApicImage make_picture(RgbaImage const& src, PictureKind kind)
{
	// Negative sizes are refused first, because the cast to size_t would turn them into huge
	// values. An empty image of 0 x 0 passes and gives a picture without pixels.
	if (src.width < 0 || src.height < 0
	 || src.rgba.size() != size_t(src.width) * size_t(src.height) * 4)
	{
		throw std::runtime_error("Image size does not match its pixels");
	}
	switch (kind)
	{
	case PictureKind::OPAQUE_8:  return make_palette_picture(src, false);
	case PictureKind::ALPHA_8:   return make_palette_picture(src, true);
	case PictureKind::OPAQUE_24: return make_24_picture(src, false);
	case PictureKind::ALPHA_24:  return make_24_picture(src, true);
	}
	// Reached only by a value outside the enumerators.
	throw std::runtime_error("Unknown picture kind");
}

}  // namespace apic_writer
