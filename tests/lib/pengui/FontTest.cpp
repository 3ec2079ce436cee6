#include "pengui/ApicFile.h"
#include "pengui/MulticolorFont.h"
#include "pengui/OutlineRect.h"
#include "pengui/TextFrame.h"
#include "pengui/UnicolorFont.h"
#include "pengui/fnc.h"

#include "MemBuffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using pengui::AlphaP;
using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::FontInterface;
using pengui::Rect;
using pengui::TextFrame;
using pengui_test::MemBuffer;

namespace
{

std::vector<std::pair<int, long>> dims(FontInterface const& font)
{
	std::vector<std::pair<int, long>> v;
	for (auto const& d : font.get_char_list())
	{
		v.emplace_back(d.width, long(d.pos));
	}
	return v;
}

// A mask font: glyph rows full of ink, then the marker row.
std::vector<unsigned char> mask_with_marker(std::vector<unsigned char> const& marker, int glyph_rows)
{
	std::vector<unsigned char> m(marker.size() * size_t(glyph_rows), 255);
	m.insert(m.end(), marker.begin(), marker.end());
	return m;
}

TEST(Font, CharListFollowsTheMarkerRow)
{
	std::vector<AlphaP> multi(6);
	unsigned char const marker [] = {0, 0, 1, 1, 1, 0};
	std::vector<AlphaP> pix(12);
	for (int x = 0; x < 6; ++x)
	{
		pix [size_t(6 + x)].index = marker [x];
	}
	AlphaRGB const pal [2];
	pengui::MulticolorFont const mf(Coord2D(6, 2), pix.data(), pal);
	EXPECT_EQ((std::vector<std::pair<int, long>>{{2, 0}, {3, 2}, {1, 5}}), dims(mf));
	EXPECT_EQ(1, mf.get_char_height());

	std::vector<unsigned char> const mask = mask_with_marker({0, 0, 0, 5, 5, 9}, 1);
	pengui::UnicolorFont const uf(Coord2D(6, 2), mask.data());
	EXPECT_EQ((std::vector<std::pair<int, long>>{{3, 0}, {2, 3}, {1, 5}}), dims(uf));

	// Too small for a marker row: no glyph, and nothing drawn.
	for (Coord2D const size : {Coord2D(0, 5), Coord2D(3, 1), Coord2D(3, 0)})
	{
		pengui::UnicolorFont const tiny(size, mask.data());
		EXPECT_TRUE(tiny.get_char_list().empty());
		TextFrame frame;
		frame.set_size(Coord2D(10, 10));
		frame.set_text("abc");
		MemBuffer buf(Coord2D(10, 10));
		tiny.print(Rect(0, 0, 10, 10), buf, frame);
		EXPECT_EQ(AlphaRGB(), buf.at(0, 0));
	}
}

// Glyph k of this font is k + 1 pixels wide (markers 0, 1, 0, 1...), with
// every glyph pixel of ink k + 1: the printed ink tells which glyph went where.
struct InkFont
{
	std::vector<unsigned char> mask;
	std::unique_ptr<pengui::UnicolorFont> font;

	InkFont(int nbr_glyphs, int rows)
	{
		std::vector<unsigned char> marker;
		std::vector<unsigned char> ink;
		for (int k = 0; k < nbr_glyphs; ++k)
		{
			for (int x = 0; x <= k; ++x)
			{
				marker.push_back(std::uint8_t(k & 1));
				ink.push_back(std::uint8_t(k + 1));
			}
		}
		for (int r = 0; r < rows; ++r)
		{
			mask.insert(mask.end(), ink.begin(), ink.end());
		}
		mask.insert(mask.end(), marker.begin(), marker.end());
		font = std::make_unique<pengui::UnicolorFont>(Coord2D(int(marker.size()), rows + 1), mask.data());
	}

	// The ink row y of a print: 0 where nothing was drawn.
	std::vector<int> print_row(TextFrame const& frame, Rect const& area, int y = 0) const
	{
		MemBuffer buf(Coord2D(area.right - area.left, area.bottom - area.top));
		font->print(area, buf, frame);
		std::vector<int> row;
		for (int x = 0; x < buf.get_size().x; ++x)
		{
			// Colour 0xFF in blue: ink m gives (255 × m) >> 8 = m − 1 for small m.
			int const b = buf.at(x, y).b;
			row.push_back(b == 0 ? 0 : b + 1);
		}
		return row;
	}
};

TextFrame frame_of(int w, int h, char const* text, TextFrame::Justification j)
{
	TextFrame f;
	f.set_size(Coord2D(w, h));
	f.set_text(text);
	f.set_justification(j);
	f.set_font_color(0x0000FF);
	return f;
}

TEST(Font, PrintJustifiesAndCuts)
{
	InkFont const f(4, 2);
	char const text [] = {1, 2, 9, 0};  // widths 2 and 3; byte 9 has no glyph
	std::vector<int> const left = f.print_row(frame_of(8, 2, text, TextFrame::Justification_LEFT), Rect(0, 0, 8, 2));
	EXPECT_EQ((std::vector<int>{2, 2, 3, 3, 3, 0, 0, 0}), left);
	std::vector<int> const centre = f.print_row(frame_of(8, 2, text, TextFrame::Justification_CENTER), Rect(0, 0, 8, 2));
	EXPECT_EQ((std::vector<int>{0, 2, 2, 3, 3, 3, 0, 0}), centre);
	std::vector<int> const right = f.print_row(frame_of(8, 2, text, TextFrame::Justification(7)), Rect(0, 0, 8, 2));
	EXPECT_EQ((std::vector<int>{0, 0, 0, 2, 2, 3, 3, 3}), right);

	// Centred text 5 wider than its frame starts at −2: 2 columns cut on the
	// left, 3 on the right. Glyphs 4 and 3 wide (bytes 3, 2) in a 2-wide frame.
	char const wide [] = {3, 2, 0};
	EXPECT_EQ((std::vector<int>{4, 4}), f.print_row(frame_of(2, 2, wide, TextFrame::Justification_CENTER), Rect(0, 0, 2, 2)));

	// The area starts at frame column 3: what lies there goes to buffer column 0.
	EXPECT_EQ((std::vector<int>{3, 3, 0}), f.print_row(frame_of(8, 2, text, TextFrame::Justification_LEFT), Rect(3, 0, 6, 2)));

	// A frame taller than the characters draws nothing below them.
	TextFrame const tall = frame_of(8, 6, text, TextFrame::Justification_LEFT);
	EXPECT_EQ(2, f.print_row(tall, Rect(0, 0, 8, 6), 1) [0]);
	EXPECT_EQ(0, f.print_row(tall, Rect(0, 0, 8, 6), 2) [0]);

	// Text as wide as the frame, right-justified, starts at 0.
	EXPECT_EQ((std::vector<int>{2, 2, 3, 3, 3}), f.print_row(frame_of(5, 2, text, TextFrame::Justification_RIGHT), Rect(0, 0, 5, 2)));

	// An area larger than the buffer is cut to the buffer.
	MemBuffer small(Coord2D(2, 1));
	f.font->print(Rect(0, 0, 50, 50), small, frame_of(8, 2, text, TextFrame::Justification_LEFT));
	EXPECT_EQ(1, small.at(1, 0).b);
}

TEST(Font, GlyphBlends)
{
	// Unicolor: coverage 128 of red 255 over 0 gives 127; of 0 over 255, 127.
	std::vector<unsigned char> const mask = mask_with_marker({0}, 1);
	std::vector<unsigned char> half = mask;
	half [0] = 128;
	pengui::UnicolorFont const uf(Coord2D(1, 2), half.data());
	MemBuffer buf(Coord2D(1, 1), AlphaRGB{0, 0, 0, 33});
	uf.blit_char(Rect(0, 0, 1, 1), Coord2D(0, 0), buf, 0xFF0000);
	EXPECT_EQ((AlphaRGB{0, 0, 127, 33}), buf.at(0, 0));
	buf.at(0, 0).r = 255;
	uf.blit_char(Rect(0, 0, 1, 1), Coord2D(0, 0), buf, 0x000000);
	EXPECT_EQ(127, buf.at(0, 0).r);

	// Multicolour: alpha 0 draws the colour (255 over 0 gives 254), 255 nothing.
	AlphaRGB const pal [1] = {AlphaRGB{255, 255, 255, 255}};
	AlphaP const pix [4] = {{0, 0}, {0, 255}, {0, 0}, {1, 255}};
	pengui::MulticolorFont const mf(Coord2D(2, 2), pix, pal);
	MemBuffer mb(Coord2D(2, 1));
	mf.blit_char(Rect(0, 0, 2, 1), Coord2D(0, 0), mb, 0);
	EXPECT_EQ((AlphaRGB{254, 254, 254, 0}), mb.at(0, 0));
	EXPECT_EQ(AlphaRGB(), mb.at(1, 0));
	// Destinations beyond the buffer are cut.
	mf.blit_char(Rect(0, 0, 2, 1), Coord2D(1, 0), mb, 0);
	mf.blit_char(Rect(0, 0, 2, 1), Coord2D(5, 7), mb, 0);
	mf.blit_char(Rect(-3, -3, 9, 9), Coord2D(-1, 0), mb, 0);
}

TEST(TextFrame, DefaultsColourAndMappedText)
{
	TextFrame f;
	EXPECT_EQ(0x808080, f.get_font_color());
	EXPECT_EQ(TextFrame::Justification_LEFT, f.get_justification());
	f.set_font_color(1, 2, 3);
	EXPECT_EQ(0x010203, f.get_font_color());
	f.set_font_color(0, 1, 256);
	EXPECT_EQ(0x000200, f.get_font_color());
	f.set_text("abc");
	EXPECT_EQ("abc", f.get_mapped_text());
	f.set_text("de");
	EXPECT_EQ("de", f.get_mapped_text());
	EXPECT_STREQ("de", f.get_text());
}

TEST(OutlineRect, DrawsTheClampedOutline)
{
	AlphaRGB const c {1, 2, 3, 4};
	pengui::OutlineRect o;
	o.set_color(c);
	auto const count = [&c] (MemBuffer& b) {
		int n = 0;
		for (AlphaRGB const& p : b._pix)
		{
			n += (p == c) ? 1 : 0;
		}
		return n;
	};
	MemBuffer a(Coord2D(10, 10));
	o.draw(a, Rect(2, 2, 2, 2));
	EXPECT_EQ(0, count(a));
	o.draw(a, Rect(2, 2, 5, 4));
	EXPECT_EQ(6, count(a));
	for (int y = 2; y < 4; ++y)
	{
		for (int x = 2; x < 5; ++x)
		{
			EXPECT_EQ(c, a.at(x, y));
		}
	}
	// Wider than the buffer: top and bottom rows across it, no right column.
	MemBuffer w(Coord2D(10, 10));
	o.draw(w, Rect(0, 1, 30, 5));
	EXPECT_EQ(10 + 10 + 2, count(w));
	MemBuffer far(Coord2D(4, 4));
	o.draw(far, Rect(-100, -100, 100, 100));
	EXPECT_EQ(0, count(far));
}

TEST(FillBuffer, FillsEveryPixelAndNothingOfAnEmptyBuffer)
{
	MemBuffer b(Coord2D(3, 2));
	pengui::pengui_fnc_fill_buffer(b, AlphaRGB{5, 6, 7, 8});
	for (AlphaRGB const& p : b._pix)
	{
		EXPECT_EQ((AlphaRGB{5, 6, 7, 8}), p);
	}
	MemBuffer e(Coord2D(0, 0));
	pengui::pengui_fnc_fill_buffer(e, AlphaRGB{5, 6, 7, 8});
}

}  // namespace
