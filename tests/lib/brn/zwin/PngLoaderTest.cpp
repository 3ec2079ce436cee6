/*
 * Runs the PNG loader on small images written during the test, so the expected pixels follow from
 * the rows given here. The fixture writes a file and hands back its bytes, which a test decodes
 * from memory, damages first, or reads again by path. Refusals are tried on a bitmap marked
 * beforehand, which shows whether a failed load touched its output. The last test goes through
 * ImageLoader and ImageLoaderImpl to check where images are looked up and when colours are
 * premultiplied.
 */
#include "png_write.h"

#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include "brn/zwin/Bitmap.h"
#include "brn/zwin/ImageLoader.h"
#include "brn/zwin/ImageLoaderImpl.h"
#include "brn/zwin/PngLoader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using brn::zwin::Bitmap;
using brn::zwin::ImageLoader;
using brn::zwin::ImageLoaderImpl;
using brn::zwin::PixArgbLE;
using brn::zwin::PngLoader;

namespace
{

typedef std::vector<unsigned char> Bytes;

// A file that cannot be opened gives an empty vector, as the stream iterators meet the end at
// once.
Bytes read_file(std::string const& path)
{
	std::ifstream f(path, std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The stream closes on return, so the caller can read the file back right away. Opening it
// truncates an older file of the same name.
void write_file(std::string const& path, Bytes const& data)
{
	std::ofstream f(path, std::ios::binary);
	f.write(reinterpret_cast<char const*>(data.data()), std::streamsize(data.size()));
}

// A bitmap holding one marker pixel: what every failing load must leave alone.
void mark(Bitmap& b)
{
	b.resize(1, 1);
	b(0, 0) = PixArgbLE(7, 7, 7, 7);
}

// The size is compared first, so pixel 0 is read only from a 1 by 1 bitmap.
bool is_marked(Bitmap const& b)
{
	return b.get_width() == 1 && b.get_height() == 1 && b[0] == PixArgbLE(7, 7, 7, 7);
}

class PngLoaderTest : public ::testing::Test
{
protected:
	// Writes the PNG and gives its bytes.
	Bytes make(char const* name, plx_png_desc const& desc)
	{
		std::string const path = _dir.file(name);
		// EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A
		// failed write is reported and the test goes on with what can be read.
		EXPECT_EQ(plx_png_write(path.c_str(), &desc), 0);
		return read_file(path);
	}

	// 3 by 2 RGB with a known pattern.
	Bytes make_rgb(char const* name, int interlace_flag = 0)
	{
		unsigned char const rows [] = {
			255, 0, 0,   0, 255, 0,   0, 0, 255,
			10, 20, 30,  40, 50, 60,  70, 80, 90,
		};
		// The 9 is the row stride: 3 pixels of 3 bytes.
		plx_png_desc const desc { 3, 2, 8, PNG_COLOR_TYPE_RGB, interlace_flag, rows, 9, nullptr, 0, nullptr, 0 };
		return make(name, desc);
	}

	plx_test::TempDir _dir;
};

}  // namespace

// One bitmap takes the results in turn, so each successful read must also replace the size left by
// the one before. PixArgbLE takes alpha first, then red, green and blue.
TEST_F(PngLoaderTest, DecodesEachKindIntoOpaqueOrAlphaArgb)
{
	struct Expect { unsigned x; unsigned y; PixArgbLE pix; };
	Bitmap b;

	Bytes const rgb = make_rgb("rgb.png");
	ASSERT_TRUE(PngLoader::read_png(b, rgb.data(), rgb.size()));
	EXPECT_EQ(b.get_width(), 3u);
	EXPECT_EQ(b(0, 0), PixArgbLE(255, 255, 0, 0));
	EXPECT_EQ(b(2, 1), PixArgbLE(255, 70, 80, 90));

	// Interlaced: libpng assembles the passes.
	Bytes const inter = make_rgb("inter.png", 1);
	ASSERT_TRUE(PngLoader::read_png(b, inter.data(), inter.size()));
	EXPECT_EQ(b(1, 1), PixArgbLE(255, 40, 50, 60));
	EXPECT_EQ(b(2, 0), PixArgbLE(255, 0, 0, 255));

	// Palette with a transparency chunk: the chunk becomes alpha.
	unsigned char const pal [] = { 255, 0, 0, 0, 0, 255 };
	unsigned char const trns [] = { 0x80 };
	unsigned char const idx [] = { 0, 1 };
	// Two palette entries but one transparency entry: index 0 gets alpha 0x80, and index 1, which
	// has none, must come out opaque.
	plx_png_desc const pal_spec { 2, 1, 8, PNG_COLOR_TYPE_PALETTE, 0, idx, 2, pal, 2, trns, 1 };
	Bytes const pal_png = make("pal.png", pal_spec);
	ASSERT_TRUE(PngLoader::read_png(b, pal_png.data(), pal_png.size()));
	EXPECT_EQ(b(0, 0), PixArgbLE(0x80, 255, 0, 0));
	EXPECT_EQ(b(1, 0), PixArgbLE(255, 0, 0, 255));

	// 8-bit grey becomes opaque RGB.
	unsigned char const grey [] = { 0, 200 };
	plx_png_desc const grey_spec { 2, 1, 8, PNG_COLOR_TYPE_GRAY, 0, grey, 2, nullptr, 0, nullptr, 0 };
	Bytes const grey_png = make("grey.png", grey_spec);
	ASSERT_TRUE(PngLoader::read_png(b, grey_png.data(), grey_png.size()));
	EXPECT_EQ(b(1, 0), PixArgbLE(255, 200, 200, 200));

	// 16-bit RGBA comes out with the high bytes.
	unsigned char const deep [] = { 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0x80, 0x01 };
	// Each sample is two bytes, high byte first, so red 0x1234 becomes 0x12 and alpha 0x8001
	// becomes 0x80. The colours are not multiplied by alpha at this level.
	plx_png_desc const deep_spec { 1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, 0, deep, 8, nullptr, 0, nullptr, 0 };
	Bytes const deep_png = make("deep.png", deep_spec);
	ASSERT_TRUE(PngLoader::read_png(b, deep_png.data(), deep_png.size()));
	EXPECT_EQ(b(0, 0), PixArgbLE(0x80, 0x12, 0x56, 0x9a));

	// The file path gives the same as memory.
	Bitmap f;
	ASSERT_TRUE(PngLoader::read_png(f, _dir.file("deep.png")));
	EXPECT_EQ(f(0, 0), b(0, 0));
}

TEST_F(PngLoaderTest, RefusedInputLeavesTheBitmapAsItWas)
{
	Bytes const good = make_rgb("good.png");
	Bytes const truncated(good.begin(), good.begin() + long(good.size() / 2));
	// Ten bytes, longer than the 8-byte PNG signature, so it is the content and not the length
	// that gets this refused.
	Bytes const not_png = { 'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0 };
	Bytes const short_sig(good.begin(), good.begin() + 5);
	Bytes damaged = good;
	damaged [20] ^= 0xff;  // inside IHDR: its CRC no longer matches

	struct Case { char const* name; Bytes data; bool logged; };
	// Input that is empty or plainly another format is refused silently. Input that begins like a
	// PNG and then fails must leave a message.
	Case const cases [] = {
		{ "truncated", truncated, true },
		{ "not png", not_png, false },
		{ "empty", Bytes(), false },
		{ "signature only in part", short_sig, true },
		{ "damaged header", damaged, true },
	};
	for (auto const& c : cases)
	{
		// A fresh capture for each case, so messages from one cannot satisfy the check of the
		// next.
		plx_test::LogCapture log;
		Bitmap b;
		mark(b);
		EXPECT_FALSE(PngLoader::read_png(b, c.data.data(), c.data.size())) << c.name;
		EXPECT_TRUE(is_marked(b)) << c.name;
		// Checked before the file is read, as that second attempt may log as well.
		EXPECT_EQ(!log.lines().empty(), c.logged) << c.name;

		std::string const path = _dir.file("case.bin");
		write_file(path, c.data);
		// Marked again so that the path overload is judged by itself, whatever the memory read
		// did.
		mark(b);
		EXPECT_FALSE(PngLoader::read_png(b, path)) << c.name;
		EXPECT_TRUE(is_marked(b)) << c.name;
	}
	Bitmap b;
	mark(b);
	EXPECT_FALSE(PngLoader::read_png(b, nullptr, 0));
	EXPECT_FALSE(PngLoader::read_png(b, _dir.file("missing.png")));
	EXPECT_TRUE(is_marked(b));
}

TEST_F(PngLoaderTest, ImageTooLargeIsRefusedBeforeDecoding)
{
	// A header that claims 2^30 pixels over a tiny stream.
	unsigned char const row [] = { 0 };
	plx_png_desc const desc { 1, 1, 8, PNG_COLOR_TYPE_GRAY, 0, row, 1, nullptr, 0, nullptr, 0 };
	Bytes png = make("small.png", desc);
	// IHDR width and height at bytes 16..23; fix its CRC after the change.
	png [16] = 0; png [17] = 0; png [18] = 0x80; png [19] = 0;
	png [20] = 0; png [21] = 0; png [22] = 0x80; png [23] = 0;
	// The CRC covers the chunk type and its data: 4 + 13 = 17 bytes, starting after the 8-byte
	// signature and the 4-byte length. With the old CRC the header would be refused as damaged and
	// the size limit would not be tested.
	unsigned long crc = crc32(0, png.data() + 12, 17);
	png [29] = (unsigned char) (crc >> 24);
	png [30] = (unsigned char) (crc >> 16);
	png [31] = (unsigned char) (crc >> 8);
	png [32] = (unsigned char) crc;
	plx_test::LogCapture log;
	Bitmap b;
	mark(b);
	EXPECT_FALSE(PngLoader::read_png(b, png.data(), png.size()));
	EXPECT_TRUE(is_marked(b));
	ASSERT_FALSE(log.lines().empty());
	// The wording is checked because another failure would also return false and leave the bitmap
	// marked.
	EXPECT_NE(log.lines().front().msg.find("too large"), std::string::npos);
}

// Bounded, seeded mutation of valid images: every outcome is a clean answer,
// and a refusal leaves the bitmap alone.
TEST_F(PngLoaderTest, SeededMutationsNeverCrashOrHalfReplace)
{
	// Plain, interlaced and palette images, the last with transparency, take different ways
	// through the decoder.
	std::vector<Bytes> seeds = { make_rgb("m0.png"), make_rgb("m1.png", 1) };
	unsigned char const pal [] = { 1, 2, 3, 4, 5, 6 };
	unsigned char const trns [] = { 9 };
	unsigned char const idx [] = { 0, 1, 1, 0 };
	plx_png_desc const pal_spec { 2, 2, 8, PNG_COLOR_TYPE_PALETTE, 0, idx, 2, pal, 2, trns, 1 };
	seeds.push_back(make("m2.png", pal_spec));
	// The seed is fixed, so a failing iteration number can be reproduced by running the test
	// again.
	std::mt19937 rng(0x5eed);
	plx_test::LogCapture log;
	for (int iter = 0; iter < 3000; ++iter)
	{
		Bytes data = seeds [iter % seeds.size()];
		int const nbr_flips = 1 + int(rng() % 4);
		for (int k = 0; k < nbr_flips; ++k)
		{
			switch (rng() % 3)
			{
			case 0: data [rng() % data.size()] = (unsigned char) rng(); break;
			// The added 1 lets the length stay as it is; a result of 0 empties the data.
			case 1: data.resize(rng() % (data.size() + 1)); break;
			// The added 1 allows an insertion at the very end.
			default: data.insert(data.begin() + long(rng() % (data.size() + 1)), (unsigned char) rng()); break;
			}
			// Another flip on empty data could take a remainder by zero.
			if (data.empty())
			{
				break;
			}
		}
		Bitmap b;
		mark(b);
		bool const ok = PngLoader::read_png(b, data.data(), data.size());
		if (!ok)
		{
			EXPECT_TRUE(is_marked(b)) << iter;
		}
		else
		{
			// A changed image may still decode, so success is held only to the pixel limit and not
			// to any content.
			EXPECT_LE(b.get_width() * b.get_height(), PngLoader::MAX_PIXELS);
		}
		log.clear();
	}
}

TEST_F(PngLoaderTest, FrontTriesResourcesThenPathsThenSearchFolders)
{
	plx_test::TempDir res;
	plx_test::TempDir other;
	unsigned char const rows [] = { 200, 100, 50, 128 };
	plx_png_desc const desc { 1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, 0, rows, 4, nullptr, 0, nullptr, 0 };
	// Each image exists in one folder only, so a successful load shows which lookup found it.
	ASSERT_EQ(plx_png_write(res.file("a.png").c_str(), &desc), 0);
	ASSERT_EQ(plx_png_write(other.file("b.png").c_str(), &desc), 0);

	ImageLoaderImpl impl(res.path());
	ImageLoader loader(impl);
	Bitmap b;
	ASSERT_TRUE(loader.load(b, "a.png", true));
	// Premultiplied: 200 * 128 >> 8.
	EXPECT_EQ(b(0, 0), PixArgbLE(128, 100, 50, 25));
	ASSERT_TRUE(loader.load(b, other.file("b.png"), false));
	EXPECT_EQ(b(0, 0), PixArgbLE(128, 200, 100, 50));
	// The same bare name fails here and succeeds once its folder is added, so the search list
	// alone makes the difference.
	EXPECT_FALSE(loader.load(b, "b.png", false));
	loader.add_search_folder(other.path() + "/");
	EXPECT_TRUE(loader.load(b, "b.png", false));

	Bytes const mem = read_file(res.file("a.png"));
	ASSERT_TRUE(loader.load(b, mem.data(), mem.size(), false));
	EXPECT_EQ(b(0, 0)._r, 200);

	// A Resources path longer than the prefix buffer is refused, not cut.
	plx_test::LogCapture log;
	// One character over the limit. The prefix must stay empty, and resource loads must then fail.
	ImageLoaderImpl too_long(std::string(ImageLoaderImpl::MAX_PREFIX_LEN + 1, 'x'));
	EXPECT_TRUE(too_long.get_prefix().empty());
	EXPECT_FALSE(too_long.load_from_resource(b, "a.png", false));
	EXPECT_FALSE(log.lines().empty());
}
