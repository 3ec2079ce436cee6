/*
 * Checks the pixel arithmetic and the clipping of 24-bit and palette pictures, with and without
 * alpha. Tiny pictures are drawn into memory buffers and the resulting bytes compared with worked
 * values, which fixes the rounding of the formulas as well. In a blit, the first rectangle is the
 * picture area whose corner falls on the buffer's origin, and the last one is a clip, also in
 * picture coordinates. Later tests cover interpolation, accumulation, copying and drawing at
 * fractional positions.
 */
#include "pengui/AlphaPicData24.h"
#include "pengui/AlphaPicData8.h"
#include "pengui/AlphaRGBInt.h"
#include "pengui/PicData24.h"
#include "pengui/PicData8.h"

#include "MemBuffer.h"

#include <gtest/gtest.h>

#include <vector>

using pengui::AlphaP;
using pengui::AlphaPicData24;
using pengui::AlphaPicData8;
using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::PicData24;
using pengui::PicData8;
using pengui::Rect;
using pengui_test::MemBuffer;

namespace
{

// The arguments follow the field order of AlphaRGB, blue first, so a single argument gives an
// opaque blue pixel.
AlphaRGB px(int b, int g = 0, int r = 0, int a = 255)
{
	return AlphaRGB{std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), std::uint8_t(a)};
}

// A clip larger than any picture here, for cases where clipping to it should play no part.
Rect const ALL(0, 0, 1000, 1000);

TEST(PicData, AlphaBlendsFollowTheirRules)
{
	struct Case { char const* what; int src_b; int a; int dst_b; int blit; int mul; int add; };
	// 24-bit pictures mix s × a with d × (255 − a); palette pictures move d toward p.
	Case const cases24 [] = {
		{"alpha 0", 200, 0, 100, 100, 100, 100},
		{"alpha 128", 200, 128, 100, 149, 100 + (((78 - 100) * 128) >> 8), 177},
		{"alpha 255", 200, 255, 100, 200, 78, 255},
	};
	// At alpha 128 the blit gives (200 * 128 + 100 * 127) >> 8 = 149. The addition saturates
	// before it is weighted: 200 + 100 becomes 255, then 100 + ((255 - 100) * 128 >> 8) = 177.
	// Alphas 0 and 255 are exact: the blit formula alone would give 99 and 199, not 100 and 200.
	for (Case const& c : cases24)
	{
		AlphaRGB const src = px(c.src_b, 0, 0, c.a);
		AlphaPicData24 const pic(Coord2D(1, 1), &src);
		MemBuffer b1(Coord2D(1, 1), px(c.dst_b, 0, 0, 7));
		pic.blit(Rect(0, 0, 1, 1), b1, ALL);
		EXPECT_EQ(c.blit, b1.at(0, 0).b) << c.what;
		// A fully opaque source pixel is copied whole with its alpha byte; otherwise the buffer's
		// own byte, 7, stays.
		EXPECT_EQ(c.a == 255 ? c.a : 7, b1.at(0, 0).a) << c.what;
		MemBuffer b2(Coord2D(1, 1), px(c.dst_b));
		pic.multiply(Rect(0, 0, 1, 1), b2, ALL);
		EXPECT_EQ(c.mul, b2.at(0, 0).b) << c.what;
		MemBuffer b3(Coord2D(1, 1), px(c.dst_b));
		pic.add(Rect(0, 0, 1, 1), b3, ALL);
		EXPECT_EQ(c.add, b3.at(0, 0).b) << c.what;
	}

	AlphaRGB const pal [2] = {px(200), px(100)};
	AlphaP const p0 {0, 128};
	AlphaP const p1 {1, 128};
	MemBuffer b(Coord2D(1, 1), px(100));
	// 100 + ((200 - 100) * 128 >> 8) = 150; the second palette entry comes down from 200 to the
	// same value.
	AlphaPicData8(Coord2D(1, 1), &p0, pal).blit(Rect(0, 0, 1, 1), b, ALL);
	EXPECT_EQ(150, b.at(0, 0).b);
	b.at(0, 0) = px(200);
	AlphaPicData8(Coord2D(1, 1), &p1, pal).blit(Rect(0, 0, 1, 1), b, ALL);
	EXPECT_EQ(150, b.at(0, 0).b);
	AlphaP const full {0, 255};
	b.at(0, 0) = px(1, 2, 3, 4);
	AlphaPicData8(Coord2D(1, 1), &full, pal).blit(Rect(0, 0, 1, 1), b, ALL);
	EXPECT_EQ(pal [0], b.at(0, 0));
}

TEST(PicData, OpaqueKindsCopyWholePixels)
{
	AlphaRGB const pal [2] = {px(1, 2, 3, 4), px(5, 6, 7, 8)};
	unsigned char const idx [4] = {0, 1, 1, 0};
	MemBuffer b(Coord2D(2, 2));
	PicData8(Coord2D(2, 2), idx, pal).blit(Rect(0, 0, 2, 2), b, ALL);
	EXPECT_EQ(pal [1], b.at(1, 0));
	EXPECT_EQ(pal [0], b.at(1, 1));

	AlphaRGB const pix [2] = {px(9, 9, 9, 0), px(200, 100, 50, 1)};
	MemBuffer c(Coord2D(2, 1), px(100, 100, 100));
	PicData24(Coord2D(2, 1), pix).blit(Rect(0, 0, 2, 1), c, ALL);
	// The first pixel has alpha 0 and is copied all the same, because this kind does not use the
	// byte as opacity.
	EXPECT_EQ(pix [0], c.at(0, 0));
	PicData24(Coord2D(2, 1), pix).multiply(Rect(0, 0, 2, 1), c, ALL);
	EXPECT_EQ(px(156, 39, 9, 1), c.at(1, 0));  // (d × s) >> 8 of (200, 100, 50) with itself
	// Works on the result of the multiplication: 156 + 200 saturates at 255, 39 + 100 = 139 and 9
	// + 50 = 59, and the alpha byte stays 1.
	PicData24(Coord2D(2, 1), pix).add(Rect(0, 0, 2, 1), c, ALL);
	EXPECT_EQ(px(255, 139, 59, 1), c.at(1, 0));
}

TEST(PicData, ClipsToSourceClipAndBuffer)
{
	// Picture pixel (x, y) holds blue 10 × y + x.
	std::vector<AlphaRGB> pix;
	for (int y = 0; y < 4; ++y)
	{
		for (int x = 0; x < 4; ++x)
		{
			pix.push_back(px(10 * y + x));
		}
	}
	PicData24 const pic(Coord2D(4, 4), pix.data());
	MemBuffer b(Coord2D(3, 3), px(99));
	// Buffer (0, 0) shows picture (1, 1); only the clip (2, 1, 4, 3) is drawn.
	pic.blit(Rect(1, 1, 4, 4), b, Rect(2, 1, 4, 3));
	EXPECT_EQ(99, b.at(0, 0).b);
	// Buffer (1, 0) is picture (2, 1), so 10 * 1 + 2 = 12. Buffer (1, 2) is picture (2, 3), and
	// row 3 is outside because the clip's bottom edge is exclusive.
	EXPECT_EQ(12, b.at(1, 0).b);
	EXPECT_EQ(23, b.at(2, 1).b);
	EXPECT_EQ(99, b.at(1, 2).b);

	// Left of the clip, also with a negative width: nothing.
	MemBuffer c(Coord2D(3, 3), px(99));
	pic.blit(Rect(-3, 0, 0, 3), c, ALL);
	pic.blit(Rect(-1, 0, -3, 3), c, ALL);
	for (AlphaRGB const& p : c._pix)
	{
		EXPECT_EQ(99, p.b);
	}

	// An area larger than the buffer is cut to it.
	MemBuffer d(Coord2D(2, 2), px(99));
	pic.blit(Rect(0, 0, 4, 4), d, ALL);
	EXPECT_EQ(11, d.at(1, 1).b);
	AlphaPicData24 const apic(Coord2D(4, 4), pix.data());
	// No pixel is checked after these two calls: the 50 by 50 target only has to be cut to the 2
	// by 2 buffer.
	apic.blit_rotate(0.5f, 0.5f, Coord2D(50, 50), 0.3f, d, ALL);
	apic.do_blit_subpix_alpha(0.5f, 0.5f, Coord2D(50, 50), d, ALL, 1.0f);
}

TEST(PicData, InterpolateAccumulateCopy)
{
	AlphaRGB const a [1] = {px(0, 10, 20, 0)};
	AlphaRGB const b [1] = {px(255, 10, 30, 255)};
	AlphaPicData24 const pa(Coord2D(1, 1), a);
	AlphaPicData24 const pb(Coord2D(1, 1), b);
	AlphaRGB out [1];
	// A factor of 1 acts as a weight of 255 out of 256, so the end value is not quite reached: 255
	// * 255 >> 8 = 254, and red goes from 20 to 20 + (10 * 255 >> 8) = 29.
	pa.interpolate(out, pb, 1.0f);
	EXPECT_EQ(px(254, 10, 29, 254), out [0]);
	pa.interpolate(out, pb, 0.0f);
	EXPECT_EQ(a [0], out [0]);

	// Another kind is refused: nothing is written.
	PicData24 const opaque(Coord2D(1, 1), b);
	out [0] = px(7, 7, 7, 7);
	pa.interpolate(out, opaque, 0.5f);
	EXPECT_EQ(px(7, 7, 7, 7), out [0]);
	// Opaque kinds leave the alpha byte.
	PicData24(Coord2D(1, 1), a).interpolate(out, opaque, 1.0f);
	EXPECT_EQ(px(254, 10, 29, 7), out [0]);

	pengui::AlphaRGBInt acc [1];
	// Sums go past the range of a byte, 255 + 255 = 510, and build on what the array already
	// holds.
	pb.accumulate(acc);
	pb.accumulate(acc);
	EXPECT_EQ(510, acc [0].b);
	EXPECT_EQ(510, acc [0].a);
	// An opaque kind adds nothing to the alpha sum.
	opaque.accumulate(acc);
	EXPECT_EQ(510, acc [0].a);

	AlphaRGB const pal [1] = {px(1, 2, 3, 4)};
	AlphaP const ap [1] = {{0, 77}};
	// The alpha comes from the pixel, 77, and not from the palette entry, 4.
	AlphaPicData8(Coord2D(1, 1), ap, pal).copy(out);
	EXPECT_EQ(px(1, 2, 3, 77), out [0]);
	unsigned char const idx [1] = {0};
	out [0] = px(0, 0, 0, 9);
	PicData8(Coord2D(1, 1), idx, pal).copy(out);
	EXPECT_EQ(px(1, 2, 3, 9), out [0]);
}

TEST(PicData, SubpixelAndRotatedSampling)
{
	AlphaRGB const pix [2] = {px(0), px(200)};
	AlphaPicData24 const pic(Coord2D(2, 1), pix);

	// Half a pixel: both neighbours weigh 128.
	MemBuffer b(Coord2D(1, 1), px(0));
	pic.blit_subpix(0.5f, 0.0f, Coord2D(1, 1), b, ALL);
	// The left neighbour is 0, so only the right one counts: 200 * 128 * 255 >> 16 = 99.
	EXPECT_EQ((200 * 128 * 255) >> 16, b.at(0, 0).b);

	// Angle 0 at a whole position with full opacity: 255 over 0 gives 254.
	AlphaRGB const white [1] = {px(255)};
	MemBuffer r(Coord2D(1, 1), px(0));
	AlphaPicData24(Coord2D(1, 1), white).blit_rotate(0, 0, Coord2D(1, 1), 0, r, ALL);
	EXPECT_EQ(254, r.at(0, 0).b);

	// Whole positions take the plain blit, in every kind.
	AlphaRGB const pal [2] = {px(40, 0, 0, 128), px(80, 0, 0, 128)};
	AlphaP const ap [2] = {{0, 128}, {1, 255}};
	unsigned char const idx [2] = {1, 0};
	AlphaPicData8 const p8(Coord2D(2, 1), ap, pal);
	PicData8 const o8(Coord2D(2, 1), idx, pal);
	// The casts give the list a single element type; pointers to three different classes would not
	// deduce one.
	for (pengui::PicDataInterface const* p : {static_cast<pengui::PicDataInterface const*>(&pic),
	                                          static_cast<pengui::PicDataInterface const*>(&p8),
	                                          static_cast<pengui::PicDataInterface const*>(&o8)})
	{
		MemBuffer plain(Coord2D(4, 3), px(30, 60, 90));
		MemBuffer sub(Coord2D(4, 3), px(30, 60, 90));
		// Both calls put picture pixel (0, 0) at buffer (1, 1) and cover 4 by 3 pixels, so the
		// comparison includes the border that must stay untouched.
		p->blit(Rect(-1, -1, 3, 2), plain, ALL);
		p->blit_subpix(-1.0f, -1.0f, Coord2D(4, 3), sub, ALL);
		EXPECT_EQ(plain._pix, sub._pix);
	}

	// An opaque kind snaps to the floor and never turns.
	MemBuffer snap(Coord2D(2, 1), px(0, 0, 0, 0));
	// Position 0.5 becomes 0, where the index is 1, so the second palette entry appears unmixed.
	o8.blit_subpix(0.5f, 0.0f, Coord2D(2, 1), snap, ALL);
	EXPECT_EQ(pal [1], snap.at(0, 0));
	MemBuffer none(Coord2D(2, 1), px(3));
	o8.blit_rotate(0, 0, Coord2D(2, 1), 1.0f, none, ALL);
	EXPECT_EQ(3, none.at(0, 0).b);
}

}  // namespace
