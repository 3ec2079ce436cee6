/*
 * Parses arbitrary bytes as an in-memory picture resource and checks that the pixels it exposes
 * lie within those bytes. Accepted resources of at most 4096 pixels then go to draw_everything,
 * which exercises the drawing calls on a tiny buffer. The seeds take the opposite path: make_image
 * fills a synthetic image and apic_writer::encode turns it into resource bytes.
 */
#include "fuzz/Targets.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/AlphaPicData8.h"
#include "pengui/ApicFile.h"
#include "pengui/MulticolorFont.h"
#include "pengui/PicData24.h"
#include "pengui/PicData8.h"
#include "pengui/TextFrame.h"
#include "pengui/UnicolorFont.h"

#include "ApicWriter.h"
#include "lib/pengui/MemBuffer.h"

#include <memory>
#include <stdexcept>

using pengui::ApicFile;
using pengui::Coord2D;
using pengui::Rect;

namespace plx_fuzz
{

namespace
{

// An accepted resource drawn every way it can be, as a picture or a font,
// for the address sanitizer to see every read.
void draw_everything(ApicFile const& f)
{
	std::unique_ptr<pengui::PicDataInterface> pic;
	std::unique_ptr<pengui::FontInterface> font;
	void const* const pix = f.get_image_ptr();
	pengui::AlphaRGB const* const pal = f.get_palette_ptr();
	Coord2D const& size = f.get_size();
	// Type and depth are folded into one key: type 1 at depth 8 gives 108. That case fills both
	// pic and font, because the same pixels serve as a picture and as a multicolour font. Any key
	// not listed is treated as a one-byte-per-pixel font.
	switch (f.get_type() * 100 + f.get_depth())
	{
	case 8:   pic = std::make_unique<pengui::PicData8>(size, static_cast<unsigned char const*>(pix), pal); break;
	case 24:  pic = std::make_unique<pengui::PicData24>(size, static_cast<pengui::AlphaRGB const*>(pix)); break;
	case 108:
		pic = std::make_unique<pengui::AlphaPicData8>(size, static_cast<pengui::AlphaP const*>(pix), pal);
		font = std::make_unique<pengui::MulticolorFont>(size, static_cast<pengui::AlphaP const*>(pix), pal);
		break;
	case 124: pic = std::make_unique<pengui::AlphaPicData24>(size, static_cast<pengui::AlphaRGB const*>(pix)); break;
	default:  font = std::make_unique<pengui::UnicolorFont>(size, static_cast<unsigned char const*>(pix)); break;
	}
	pengui_test::MemBuffer buf(Coord2D(5, 4));
	const Rect whole(0, 0, size.x, size.y);
	if (pic)
	{
		// The destinations overhang the 5 by 4 buffer on purpose: this one starts at -1 on both
		// axes and the next passes the right edge, so clipping is exercised too.
		pic->blit(Rect(-1, -1, 4, 3), buf, whole);
		pic->add(Rect(1, 0, 6, 4), buf, whole);
		pic->multiply(Rect(0, 0, 5, 4), buf, whole);
		pic->blit_subpix(-0.5f, 0.25f, Coord2D(5, 4), buf, whole);
		pic->blit_rotate_alpha(1.5f, -0.5f, Coord2D(5, 4), 0.7f, buf, whole, 0.6f);
		// copy gets room for one AlphaRGB per source pixel, whatever the source depth.
		std::vector<pengui::AlphaRGB> out(size_t(size.x) * size_t(size.y));
		pic->copy(out.data());
	}
	if (font)
	{
		pengui::TextFrame frame;
		frame.set_size(Coord2D(5, 4));
		frame.set_text("\x01\x02\x03\x09");
		frame.set_justification(pengui::TextFrame::Justification_CENTER);
		font->print(Rect(-1, 0, 4, 4), buf, frame);
	}
}

// Any bytes as a picture or font resource in memory: refused with an error,
// or pointers whose data lies inside the bytes, drawn without reading past
// them.
void run(uint8_t const* data_ptr, size_t len)
{
	try
	{
		// The image pointer is expected to point into data_ptr, so the input bytes must outlive f.
		const ApicFile f("fuzz", data_ptr, std::int64_t(len));
		const int bpp = (f.get_depth() == 24) ? 4 : (f.get_type() == ApicFile::Type_ALPHA ? 2 : 1);
		auto const* first = static_cast<uint8_t const*>(f.get_image_ptr());
		// The leading 64-bit factor keeps the whole product in 64 bits: 40000 by 40000 pixels at 4
		// bytes is 6400000000, too much for a 32-bit int.
		const std::int64_t nbr_bytes = std::int64_t(bpp) * f.get_size().x * f.get_size().y;
		require(nbr_bytes == 0 || (first >= data_ptr && first + nbr_bytes <= data_ptr + len), "apic: pixels inside the resource");
		// Drawing a huge picture only takes time.
		if (std::int64_t(f.get_size().x) * f.get_size().y <= 4096)
		{
			draw_everything(f);
		}
	}
	catch (std::runtime_error const&)
	{
	}
}

// nbr_colors may be 0 for images without a palette, but 8-bit alpha needs at least 1, as it is
// used as a divisor below.
apic_writer::ApicImage make_image(int type, int depth, int width, int height, int nbr_colors)
{
	apic_writer::ApicImage img;
	img.type = type;
	img.depth = depth;
	img.width = width;
	img.height = height;
	const int bpp = (depth == 24) ? 4 : (type == apic_writer::ApicImage::Type_ALPHA ? 2 : 1);
	for (int i = 0; i < bpp * width * height; ++i)
	{
		// One-byte pixels with a palette must be valid indices, so 3 colours give 0, 1, 2, 0 and
		// so on. Other bytes follow a pattern that wraps at 256: i = 7 gives 259, stored as 3.
		img.pixels.push_back(uint8_t((nbr_colors > 0 && bpp == 1) ? i % nbr_colors : i * 37));
	}
	if (type == apic_writer::ApicImage::Type_ALPHA && depth == 8)
	{
		for (int i = 0; i < width * height; ++i)
		{
			// Only the even bytes become palette indices; the odd ones keep the pattern from the
			// first loop. A 2 by 2 image with 2 colours holds the pairs 0 37, 1 111, 0 185, 1 3.
			img.pixels[size_t(2 * i)] = uint8_t(i % nbr_colors);
		}
	}
	for (int i = 0; i < 4 * nbr_colors; ++i)
	{
		img.palette.push_back(uint8_t(i * 53));
	}
	return img;
}

// Each kind of resource the writer makes: opaque and alpha pictures of both
// depths, and a mask font.
std::vector<Bytes> make_seeds()
{
	using apic_writer::ApicImage;
	return {
		apic_writer::encode(make_image(ApicImage::Type_OPAQUE, 24, 3, 2, 0)),
		apic_writer::encode(make_image(ApicImage::Type_ALPHA, 24, 2, 2, 0)),
		apic_writer::encode(make_image(ApicImage::Type_OPAQUE, 8, 3, 2, 3)),
		apic_writer::encode(make_image(ApicImage::Type_ALPHA, 8, 2, 2, 2)),
		apic_writer::encode(make_image(ApicImage::Type_MASK, 0, 4, 3, 0)),
	};
}

}  // namespace

Target const apic_file { "apic_file", &run, &make_seeds };

}  // namespace plx_fuzz
