/*
 * Checks that pictures and fonts encoded by apic_writer can be loaded and drawn by the pengui
 * classes. The fixture's tests write .apic files into a temporary plug-in bundle, point the
 * process-wide VarMac and ResourceManager at it, then ask the factories for the bare resource
 * names. SetUp therefore has to come before a factory call. The two ApicWriterProgram tests go
 * another way: they run the command-line tool through the shell and look at its exit status and
 * its output file.
 */
#include "ApicWriter.h"
#include "FontRenderer.h"
#include "PictureMaker.h"

#include "pengui/AlphaP.h"
#include "pengui/AlphaRGB.h"
#include "pengui/ApicFile.h"
#include "pengui/FontFactory.h"
#include "pengui/FontInterface.h"
#include "pengui/MulticolorFont.h"
#include "pengui/PicDataFactory.h"
#include "pengui/PicDataInterface.h"
#include "pengui/RenderingBufferInterface.h"
#include "pengui/TextFrame.h"
#include "pengui/UnicolorFont.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using apic_writer::ApicImage;
using apic_writer::RgbaImage;
using pengui::AlphaRGB;
using pengui::Coord2D;
using pengui::Rect;

namespace
{

// Drawing target in plain memory. The font code reaches the pixels through get_data_ptr(), and the
// tests then compare _pix directly. blit() does nothing, as there is no screen to copy to.
class MemBuffer : public pengui::RenderingBufferInterface
{
public:
	explicit MemBuffer(Coord2D const& size, AlphaRGB fill = AlphaRGB())
	:	RenderingBufferInterface(size), _pix(size_t(size.x) * size_t(size.y), fill) {}
	AlphaRGB* get_data_ptr() override { return _pix.data(); }
	void blit(Coord2D const&, Coord2D const&) override {}
	std::vector<AlphaRGB> _pix;
};

// Resources are written into a bundle of their own and read back by name.
// The resource cache keeps what it read, so every test uses its own names.
class ApicWriterTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string const bundle = _dir.path() + "/W.vst";
		std::filesystem::create_directories(bundle + "/Contents/Resources/apic2");
		// Both singletons outlive the fixture, so each test has to set them again: the folder of
		// the test before is removed with its TempDir.
		sys::VarMac::use_instance().set_plugin_path(bundle);
		sys::ResourceManager::use_instance().set_resource_method(
			sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
		_res_path = bundle + "/Contents/Resources/apic2/";
	}

	// The factories are given the name without folder or extension; both are added here.
	void put(std::string const& name, ApicImage const& img) const
	{
		apic_writer::write_file(_res_path + name + ".apic", img);
	}

	plx_test::TempDir _dir;
	// Ends with a slash, since put() appends the resource name directly.
	std::string _res_path;
};

// A 3 × 2 image with a few colours and alphas, drawn here.
RgbaImage test_image()
{
	RgbaImage img;
	img.width = 3;
	img.height = 2;
	// Four bytes per pixel in the order red, green, blue, alpha, row after row. Pixels 0 and 4 are
	// the same opaque red, so a palette meets one colour twice. Pixel 2 is blue with zero alpha,
	// and the alpha kinds must still keep that blue.
	img.rgba = {
		255, 0, 0, 255,   0, 255, 0, 128,   0, 0, 255, 0,
		10, 20, 30, 255,  255, 0, 0, 255,   1, 2, 3, 40 };
	return img;
}

TEST_F(ApicWriterTest, PicturesOfEachKindReadBackAsWritten)
{
	struct Case { char const* kind; bool alpha; };
	Case const cases [] = {{"opaque8", false}, {"opaque24", false}, {"alpha8", true}, {"alpha24", true}};
	RgbaImage const src = test_image();
	for (Case const& c : cases)
	{
		apic_writer::PictureKind kind;
		ASSERT_TRUE(apic_writer::parse_picture_kind(kind, c.kind));
		std::string const name = std::string("rt_") + c.kind;
		put(name, apic_writer::make_picture(src, kind));
		std::unique_ptr<pengui::PicDataInterface> const pic(
			pengui::PicDataFactory::get_instance().create(name.c_str()));
		ASSERT_EQ(Coord2D(3, 2), pic->get_size()) << c.kind;
		// The 9s show what copy() leaves alone: an opaque picture must write the three colours and
		// keep the alpha already in the destination.
		std::vector<AlphaRGB> out(6, AlphaRGB{9, 9, 9, 9});
		pic->copy(out.data());
		for (size_t i = 0; i < out.size(); ++i)
		{
			std::uint8_t const* p = &src.rgba [i * 4];
			// The source is in red, green, blue order and AlphaRGB is filled blue first. Pixel 1,
			// stored as 0, 255, 0, 128, is expected as {0, 255, 0, 128} from an alpha kind and {0,
			// 255, 0, 9} from an opaque one.
			AlphaRGB const expected {p [2], p [1], p [0], c.alpha ? p [3] : std::uint8_t(9)};
			EXPECT_EQ(expected, out [i]) << c.kind << " pixel " << i;
		}
	}
}

TEST_F(ApicWriterTest, FactoriesRefuseTheWrongKinds)
{
	put("mask_pic", apic_writer::render_font({PLX_APIC_DEFAULT_FONT, 8, 40, {}}));
	apic_writer::PictureKind kind;
	ASSERT_TRUE(apic_writer::parse_picture_kind(kind, "opaque24"));
	put("opaque_font", apic_writer::make_picture(test_image(), kind));
	// Gives the message of the std::runtime_error that the call throws, or an empty string if it
	// returns normally. The calls delete what they create, so an unexpected success fails the
	// comparison without leaking the object.
	auto const error = [] (auto&& fnc) -> std::string {
		try
		{
			fnc();
		}
		catch (std::runtime_error const& e)
		{
			return e.what();
		}
		return "";
	};
	EXPECT_EQ("Wrong type for picture. Name = mask_pic", error([] {
		delete pengui::PicDataFactory::get_instance().create("mask_pic"); }));
	EXPECT_EQ("Wrong apic type & depth for font. Name = opaque_font", error([] {
		delete pengui::FontFactory::get_instance().create("opaque_font"); }));
	// A missing resource must throw too, but the wording is left open.
	EXPECT_NE("", error([] { delete pengui::PicDataFactory::get_instance().create("missing_pic"); }));
}

TEST_F(ApicWriterTest, PaletteOfMoreThan256ColoursIsRefused)
{
	RgbaImage img;
	img.width = 257;
	img.height = 1;
	for (int k = 0; k < 257; ++k)
	{
		// Red takes the low byte of k and green the rest, which makes all 257 colours distinct: k
		// = 256 gives (0, 1, 0) where k = 0 gives (0, 0, 0). That is one more than an 8-bit index
		// can address.
		img.rgba.insert(img.rgba.end(), {std::uint8_t(k), std::uint8_t(k >> 8), 0, 255});
	}
	EXPECT_THROW(apic_writer::make_picture(img, apic_writer::PictureKind::OPAQUE_8), std::runtime_error);
	EXPECT_NO_THROW(apic_writer::make_picture(img, apic_writer::PictureKind::OPAQUE_24));
}

// Each glyph drawn by itself at the pen position that its cell width gives.
std::vector<AlphaRGB> draw_by_cells(pengui::FontInterface const& font, std::string const& text,
                                    int start, Coord2D const& size, long color)
{
	MemBuffer buf(size);
	int pen = start;
	for (char c : text)
	{
		// The cast keeps a character above 127 from becoming a negative index where char is
		// signed.
		pengui::FontInterface::CharDim const& g = font.get_char_list() [static_cast<unsigned char>(c)];
		int const pos = int(g.pos);
		// The source rectangle is the glyph's cell in the font picture, over its full height. A
		// cell at column 20 with width 7 spans 20 to 27, and 27 is where the next cell begins.
		font.blit_char(Rect(pos, 0, pos + g.width, font.get_char_height()), Coord2D(pen, 0), buf, color);
		pen += g.width;
	}
	return buf._pix;
}

TEST_F(ApicWriterTest, RenderedFontsPrintAlongTheirMarkerRow)
{
	struct Case { char const* name; apic_writer::FontKind kind; };
	Case const cases [] = {{"font_mask", apic_writer::FontKind::MASK},
	                       {"font_multi", apic_writer::FontKind::MULTICOLOR}};
	for (Case const& c : cases)
	{
		apic_writer::FontRequest req;
		req.font_path = PLX_APIC_DEFAULT_FONT;
		req.pixel_height = 14;
		req.last_code = 126;
		req.kind = c.kind;
		req.color = 0x40C0FF;
		put(c.name, apic_writer::render_font(req));
		std::unique_ptr<pengui::FontInterface> const font(pengui::FontFactory::get_instance().create(c.name));
		// Character codes count from 0, so a last code of 126 makes 127 entries.
		ASSERT_EQ(127u, font->get_char_list().size()) << c.name;
		// Cells follow each other from column 0 and fill the picture.
		std::int64_t x = 0;
		for (auto const& g : font->get_char_list())
		{
			// x is the sum of the widths so far: a gap or an overlap between two cells shows up
			// here, and unused columns at the right end show up in the check after the loop.
			EXPECT_EQ(x, g.pos);
			EXPECT_GE(g.width, 1);
			x += g.width;
		}
		EXPECT_EQ(font->get_pic_size().x, x);

		std::string const text = "Hello, apic!";
		int text_w = 0;
		for (char ch : text)
		{
			text_w += font->get_char_list() [size_t(ch)].width;
		}
		Coord2D const size(200, font->get_char_height());
		struct Just { pengui::TextFrame::Justification just; int start; };
		// The expected pen start in a frame 200 wide. For a text 80 wide these would be 0, 60 and
		// 120. The text has to be narrower than the frame for the starts to stay positive.
		Just const justs [] = {{pengui::TextFrame::Justification_LEFT, 0},
		                       {pengui::TextFrame::Justification_CENTER, (200 - text_w) / 2},
		                       {pengui::TextFrame::Justification_RIGHT, 200 - text_w}};
		for (Just const& j : justs)
		{
			pengui::TextFrame frame;
			frame.set_size(size);
			frame.set_justification(j.just);
			frame.set_font_color(0x40C0FF);
			frame.set_text(text.c_str());
			MemBuffer buf(size);
			font->print(Rect(0, 0, size.x, size.y), buf, frame);
			EXPECT_EQ(draw_by_cells(*font, text, j.start, size, 0x40C0FF), buf._pix)
				<< c.name << " justification " << int(j.just);
			// Two blank buffers would also compare equal, so at least one pixel must have received
			// some blue.
			bool inked = false;
			for (AlphaRGB const& p : buf._pix)
			{
				inked = inked || p.b != 0;
			}
			EXPECT_TRUE(inked) << c.name;
		}
	}
}

TEST(ApicWriterProgram, TurnsAPngIntoAPicture)
{
	plx_test::TempDir dir;
	RgbaImage const src = test_image();
	png_image image;
	// libpng's simplified API wants the structure cleared and its version set before use.
	std::memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	image.width = png_uint_32(src.width);
	image.height = png_uint_32(src.height);
	image.format = PNG_FORMAT_RGBA;
	// The row stride of 0 lets libpng derive it from the width, and the null pointer stands for no
	// colour map. The call returns 0 on failure.
	ASSERT_NE(0, png_image_write_to_file(&image, dir.file("in.png").c_str(), 0, src.rgba.data(), 0, nullptr));
	std::string const cmd = std::string(APIC_WRITER_PATH) + " picture alpha8 " + dir.file("in.png")
	                      + " " + dir.file("out.apic");
	ASSERT_EQ(0, std::system(cmd.c_str()));

	std::ifstream in(dir.file("out.apic"), std::ios::binary);
	// The extra parentheses around the first iterator keep this line from being parsed as a
	// function declaration.
	std::vector<std::uint8_t> const bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	pengui::ApicFile const file("out", bytes.data(), std::int64_t(bytes.size()));
	EXPECT_EQ(1, file.get_type());
	EXPECT_EQ(8, file.get_depth());
	auto const* pix = static_cast<pengui::AlphaP const*>(file.get_image_ptr());
	// An 8-bit alpha pixel holds a palette index and its own alpha. Pixel 3 opens the second row
	// with 10, 20, 30, 255, which reads 30, 20, 10 in AlphaRGB's order.
	AlphaRGB const& c = file.get_palette_ptr() [pix [3].index];
	EXPECT_EQ((AlphaRGB{30, 20, 10, 255}), c);
	EXPECT_EQ(255, pix [3].a);
	// Pixel 5 was given an alpha of 40, which must survive beside the palette index.
	EXPECT_EQ(40, pix [5].a);
}

TEST(ApicWriterProgram, WritesResourcesAndRefusesBadArguments)
{
	plx_test::TempDir dir;
	std::string const tool = APIC_WRITER_PATH;
	std::string const out = dir.file("f.apic");
	std::string const cmd = tool + " font mask " + PLX_APIC_DEFAULT_FONT + " 10 " + out + " --last 127";
	ASSERT_EQ(0, std::system(cmd.c_str()));
	std::error_code ec;
	EXPECT_GT(std::filesystem::file_size(out, ec), 36u);
	// A last code of 300 must make the tool exit with an error; its message is discarded to keep
	// the test log short.
	EXPECT_NE(0, std::system((tool + " font mask " + PLX_APIC_DEFAULT_FONT + " 10 " + out
	                          + " --last 300 2>/dev/null").c_str()));
	EXPECT_NE(0, std::system((tool + " picture opaque24 " + dir.file("none.png") + " "
	                          + dir.file("p.apic") + " 2>/dev/null").c_str()));
	// The failed run must not leave an output file behind.
	EXPECT_FALSE(std::filesystem::exists(dir.file("p.apic")));
}

}  // namespace
