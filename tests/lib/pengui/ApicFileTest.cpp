/*
 * Checks which resources ApicFile accepts and that the pointers it gives stay inside the bytes.
 * hdr() and its two helpers make headers, ApicHeader::bytes() turns them into memory, and
 * error_of() parses that and gives back the error text. Two tables cover refused and accepted
 * headers. The last test damages good resources at random and hands those still accepted to
 * draw_everything(), which reads them through the picture and font classes.
 */
#include "pengui/ApicFile.h"

#include "pengui/AlphaPicData24.h"
#include "pengui/AlphaPicData8.h"
#include "pengui/MulticolorFont.h"
#include "pengui/PicData24.h"
#include "pengui/PicData8.h"
#include "pengui/TextFrame.h"
#include "pengui/UnicolorFont.h"

#include "ApicBytes.h"
#include "MemBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

using pengui::ApicFile;
using pengui::Coord2D;
using pengui::Rect;
using pengui_test::ApicHeader;

namespace
{

// Returns an empty text when the resource is accepted. Other exception types are not caught and
// fail the test. The name "pic" is part of the expected messages.
std::string error_of(std::vector<std::uint8_t> const& b)
{
	try
	{
		ApicFile const file("pic", b.data(), std::int64_t(b.size()));
	}
	catch (std::runtime_error const& e)
	{
		return e.what();
	}
	return "";
}

struct Fixture
{
	char const* what;
	ApicHeader h;
	size_t size;
	char const* message;
};

// The defaults put the pixels right after the 36-byte header and give no palette.
ApicHeader hdr(int type, int depth, int w, int h, std::uint32_t ncol = 0,
               std::uint32_t pix = 36, std::uint32_t pal = 0)
{
	ApicHeader a;
	a.type = type;
	a.depth = depth;
	a.width = w;
	a.height = h;
	a.nbr_colors = ncol;
	a.pixel_ofs = pix;
	a.palette_ofs = pal;
	return a;
}

// Takes and returns the header by value, so the helpers can be wrapped around hdr() inside a
// table.
ApicHeader with_marker(ApicHeader a, std::uint32_t m) { a.marker = m; return a; }
ApicHeader with_header_size(ApicHeader a, int s) { a.header_size = s; return a; }

TEST(ApicFile, EachViolationHasItsMessage)
{
	// Messages are compared letter for letter. Sizes sit just past a limit: two pixels of 4 bytes
	// from offset 36 end at 44, so 43 is one short. With alpha at depth 8, two palette colours
	// from 40 end at 48, so 47 is one short. The row with both type 3 and depth 16 fixes the order
	// of the checks: depth is reported first. A zero pixel byte is already out of range when the
	// palette has no colour.
	Fixture const cases [] = {
		{"marker 0", with_marker(hdr(0, 24, 1, 1), 0), 40, "Wrong apic platform endian. Name = pic : 0"},
		{"header size", with_header_size(hdr(0, 24, 1, 1), 35), 40, "Wrong apic header size. Name = pic"},
		{"depth", hdr(0, 16, 1, 1), 40, "Wrong apic depth. Name = pic"},
		{"depth before type", hdr(3, 16, 1, 1), 40, "Wrong apic depth. Name = pic"},
		{"width", hdr(0, 24, -1, 1), 40, "Apic width is negative. Name = pic"},
		{"height", hdr(0, 24, 1, -1), 40, "Apic height is negative. Name = pic"},
		{"257 colours", hdr(0, 8, 1, 1, 257, 36, 40), 2000, "Apic nbr pal color out of range. Name = pic"},
		{"type", hdr(3, 24, 1, 1), 40, "Wrong apic type. Name = pic"},
		{"mask depth 8", hdr(2, 8, 1, 1, 1, 36, 40), 44, "Apic mask type imcompatible with depht. Name = pic"},
		{"alpha depth 0", hdr(1, 0, 1, 1), 40, "Apic alpha type imcompatible with depht. Name = pic"},
		{"opaque depth 0", hdr(0, 0, 1, 1), 40, "Apic opaque type imcompatible with depht. Name = pic"},
		{"pixel offset 35", hdr(0, 24, 1, 1, 0, 35), 40, "Apic picture index out of range. Name = pic"},
		{"pixels past the end", hdr(0, 24, 2, 1), 43, "Apic picture index out of range. Name = pic"},
		{"palette past the end", hdr(1, 8, 2, 1, 2, 36, 40), 47, "Apic palette index out of range. Name = pic"},
		{"palette offset 35", hdr(0, 8, 1, 1, 1, 36, 35), 48, "Apic palette index out of range. Name = pic"},
		{"index beyond the palette", hdr(0, 8, 1, 1, 0, 36, 40), 40, "Apic palette color out of range. Name = pic"},
		{"shorter than a header", hdr(0, 24, 0, 0), 35, "Apic header truncated. Name = pic"},
	};
	for (Fixture const& f : cases)
	{
		EXPECT_EQ(f.message, error_of(f.h.bytes(f.size))) << f.what;
	}
}

TEST(ApicFile, AnyMarkerButZeroPasses)
{
	EXPECT_EQ("", error_of(with_marker(hdr(0, 24, 1, 1), 0xABCDEF01u).bytes(40)));
}

TEST(ApicFile, AcceptsTheEdgesOfEachRule)
{
	struct Ok { char const* what; ApicHeader h; size_t size; };
	// Each row sits on the allowed side of a limit. A width of 2000000000 with no height needs no
	// pixels, so 36 bytes are enough; 256 colours of 4 bytes fill the 1024 bytes after offset 40;
	// a 3 by 2 mask takes one byte per pixel and ends at 42.
	Ok const cases [] = {
		{"empty picture", hdr(0, 24, 0, 0), 36},
		{"empty with a far width", hdr(1, 24, 2000000000, 0), 36},
		{"depth 24 ignores the colour count", hdr(0, 24, 1, 1, 1000000), 40},
		{"256 colours", hdr(0, 8, 1, 1, 256, 36, 40), 40 + 1024},
		{"data ends at the end", hdr(0, 24, 2, 1), 44},
		{"mask", hdr(2, 0, 3, 2), 42},
	};
	for (Ok const& c : cases)
	{
		EXPECT_EQ("", error_of(c.h.bytes(c.size))) << c.what;
	}
}

TEST(ApicFile, PointsIntoTheBytes)
{
	// The palette starts before the pixels here, and their ranges even overlap, 36 to 44 and 40 to
	// 44; the parser takes the offsets as given.
	std::vector<std::uint8_t> b = hdr(1, 8, 2, 1, 2, 40, 36).bytes(48);
	ApicFile const f("pic", b.data(), std::int64_t(b.size()));
	EXPECT_EQ(1, f.get_type());
	EXPECT_EQ(8, f.get_depth());
	EXPECT_EQ(pengui::Coord2D(2, 1), f.get_size());
	EXPECT_EQ(b.data() + 40, f.get_image_ptr());
	EXPECT_EQ(static_cast<void const*>(b.data() + 36), static_cast<void const*>(f.get_palette_ptr()));

	// At depth 24 the palette fields are ignored: five colours are announced, yet the pointer is
	// null.
	std::vector<std::uint8_t> c = hdr(1, 24, 1, 1, 5, 36, 36).bytes(40);
	EXPECT_EQ(nullptr, ApicFile("p", c.data(), 40).get_palette_ptr());
}

// Draws an accepted resource every way it can be drawn, for the address
// sanitizer to see every read.
void draw_everything(ApicFile const& f)
{
	std::unique_ptr<pengui::PicDataInterface> pic;
	std::unique_ptr<pengui::FontInterface> font;
	void const* const pix = f.get_image_ptr();
	pengui::AlphaRGB const* const pal = f.get_palette_ptr();
	Coord2D const& size = f.get_size();
	// Multiplied in 64 bits, since damaged sizes can overflow an int. Larger pictures are skipped
	// to keep the many random rounds quick.
	if (int64_t(size.x) * size.y > 4096)
	{
		return;
	}
	// Joins both values into one key: type 1 with depth 8 gives 108. A mask, type 2 with depth 0,
	// gives 200 and goes to the default.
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
	Rect const whole(0, 0, size.x, size.y);
	if (pic)
	{
		// The target rectangles reach beyond the 5 by 4 buffer on different sides, so clipping is
		// exercised along with the reads.
		pic->blit(Rect(-1, -1, 4, 3), buf, whole);
		pic->add(Rect(1, 0, 6, 4), buf, whole);
		pic->multiply(Rect(0, 0, 5, 4), buf, whole);
		pic->blit_subpix(-0.5f, 0.25f, Coord2D(5, 4), buf, whole);
		pic->blit_rotate_alpha(1.5f, -0.5f, Coord2D(5, 4), 0.7f, buf, whole, 0.6f);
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

// Any bytes are either refused with an error or give pointers whose data
// lies inside the resource.
TEST(ApicFile, SurvivesMutatedResources)
{
	std::vector<std::vector<std::uint8_t>> seeds;
	// Every seed ends exactly with its last pixel, for example 36 + 2 * 2 * 4 = 52, so a damaged
	// header that asks for more soon runs past the end.
	seeds.push_back(hdr(0, 24, 2, 2).bytes(52));
	seeds.push_back(hdr(1, 8, 2, 2, 2, 44, 36).bytes(52));
	seeds.push_back(hdr(1, 24, 2, 2).bytes(52));
	seeds.push_back(hdr(0, 8, 3, 2, 2, 44, 36).bytes(50));
	seeds.push_back(hdr(2, 0, 4, 3).bytes(48));
	// A fixed seed makes a failing round come back on the next run.
	std::mt19937 rng(1234);
	for (int n = 0; n < 20000; ++n)
	{
		std::vector<std::uint8_t> b = seeds [size_t(n) % seeds.size()];
		int const nbr_flips = 1 + int(rng() % 4);
		for (int k = 0; k < nbr_flips; ++k)
		{
			b [rng() % b.size()] = std::uint8_t(rng());
		}
		if (rng() % 8 == 0)
		{
			// Cuts to any length from 0 up to the full size; the + 1 lets the full size occur and
			// keeps the divisor above zero.
			b.resize(rng() % (b.size() + 1));
		}
		try
		{
			ApicFile const f("m", b.data(), std::int64_t(b.size()));
			// Four bytes per pixel at depth 24, two for alpha at depth 8, and one for opaque depth
			// 8 and masks.
			int const bpp = (f.get_depth() == 24) ? 4 : (f.get_type() == 1 ? 2 : 1);
			auto const* first = static_cast<std::uint8_t const*>(f.get_image_ptr());
			std::int64_t const nbytes = std::int64_t(bpp) * f.get_size().x * f.get_size().y;
			// These two leave the test at once, so nothing is drawn from pointers outside the
			// bytes.
			ASSERT_GE(first, b.data());
			ASSERT_LE(first + nbytes, b.data() + b.size());
			draw_everything(f);
		}
		catch (std::runtime_error const&)
		{
		}
	}
}

}  // namespace
