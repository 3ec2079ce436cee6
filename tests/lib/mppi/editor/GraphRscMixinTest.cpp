#include "mppi/editor/GraphRscMixin.h"

#include "pengui/FontInterface.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include "lib/pengui/ApicBytes.h"
#include "lib/pengui/MemBuffer.h"
#include "support/LogCapture.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using mppi::GraphRscMixin;
using mppi::GraphRscMixinPicRef;

namespace
{

// A bundle of small pictures; the name table and the resource cache live for
// the whole process, so names are unique to each test.
class GraphRscMixinTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string const bundle = _dir.path() + "/G.vst";
		_res_path = bundle + "/Contents/Resources/apic2/";
		std::filesystem::create_directories(_res_path);
		sys::VarMac::use_instance().set_plugin_path(bundle);
		sys::ResourceManager::use_instance().set_resource_method(
			sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	}

	// An opaque w × h picture.
	void put_pic(std::string const& name, int w = 4, int h = 2) const
	{
		pengui_test::ApicHeader hdr;
		hdr.width = w;
		hdr.height = h;
		write(name, hdr.bytes(36 + size_t(w * h * 4)));
	}

	// An opaque w × h picture of one grey; truncated_by bytes short of its pixels.
	void put_grey_pic(std::string const& name, int w, int h, std::uint8_t grey, size_t truncated_by = 0) const
	{
		pengui_test::ApicHeader hdr;
		hdr.width = w;
		hdr.height = h;
		std::vector<std::uint8_t> b = hdr.bytes(36 + size_t(w * h * 4));
		std::fill(b.begin() + 36, b.end(), grey);
		b.resize(b.size() - truncated_by);
		write(name, b);
	}

	static std::int64_t nbr_files_read()
	{
		return sys::ResourceManager::use_instance().get_nbr_files_read("apic2");
	}

	// A mask font with the marker row 0 0 255 (two glyphs).
	void put_font(std::string const& name) const
	{
		pengui_test::ApicHeader hdr;
		hdr.type = 2;
		hdr.depth = 0;
		hdr.width = 3;
		hdr.height = 2;
		std::vector<std::uint8_t> b = hdr.bytes(42);
		b [41] = 255;
		write(name, b);
	}

	void write(std::string const& name, std::vector<std::uint8_t> const& b) const
	{
		std::ofstream(_res_path + name + ".apic", std::ios::binary)
			.write(reinterpret_cast<char const*>(b.data()), std::streamsize(b.size()));
	}

	plx_test::TempDir _dir;
	std::string _res_path;
};

TEST_F(GraphRscMixinTest, LoadsPicturesWithTheirHotPointsAndNames)
{
	put_pic("g1_a", 4, 2);
	put_pic("g1_b", 6, 6);
	GraphRscMixinPicRef const refs [] = {
		{"g1_a", 0, 0}, {"g1_b", 3, 3}, {"g1_a", 1, 1}, {"g1_b", 0, 0} };
	GraphRscMixin mixin;
	ASSERT_EQ(0, mixin.graph_rsc_load_pic(refs, 4));
	EXPECT_EQ(pengui::Coord2D(3, 3), mixin.get_pic(1L).get_hot());
	EXPECT_TRUE(mixin.get_pic(1L).check_point(pengui::Coord2D(-3, -3)));
	EXPECT_FALSE(mixin.get_pic(1L).check_point(pengui::Coord2D(3, 3)));
	// A name in two rows is registered with the later one.
	EXPECT_EQ(2, GraphRscMixin::get_pic_index("g1_a"));
	EXPECT_EQ(3, GraphRscMixin::get_pic_index("g1_b"));
	EXPECT_EQ(pengui::Coord2D(1, 1), mixin.get_pic("g1_a").get_hot());
	EXPECT_EQ(-1, GraphRscMixin::get_pic_index("g1_never"));
	EXPECT_FALSE(mixin.get_pic(17L).has_data());
	EXPECT_FALSE(mixin.get_pic("g1_never").has_data());
}

TEST_F(GraphRscMixinTest, ReloadingAShorterTableShrinks)
{
	std::vector<GraphRscMixinPicRef> refs;
	std::vector<std::string> names;
	for (int k = 0; k < 12; ++k)
	{
		names.push_back("g2_" + std::to_string(k));
		put_pic(names.back());
	}
	for (int k = 0; k < 12; ++k)
	{
		refs.push_back({names [size_t(k)].c_str(), 0, 0});
	}
	GraphRscMixin mixin;
	ASSERT_EQ(0, mixin.graph_rsc_load_pic(refs.data(), 12));
	ASSERT_EQ(0, mixin.graph_rsc_load_pic(refs.data(), 10));
	EXPECT_EQ(10, mixin.get_nbr_pic());
	EXPECT_EQ(10, mixin.get_nbr_pic_data());
	EXPECT_TRUE(mixin.get_pic(9L).has_data());
}

TEST_F(GraphRscMixinTest, AFailingRowEndsTheLoadAndKeepsTheRowsBefore)
{
	put_pic("g3_a");
	put_pic("g3_b");
	GraphRscMixinPicRef const refs [] = {{"g3_a", 0, 0}, {"g3_b", 0, 0}, {"g3_missing", 0, 0},
	                                     {"g3_c", 0, 0}};
	GraphRscMixin mixin;
	EXPECT_THROW(mixin.graph_rsc_load_pic(refs, 4), std::runtime_error);
	EXPECT_TRUE(mixin.get_pic(0L).has_data());
	EXPECT_TRUE(mixin.get_pic(1L).has_data());
	EXPECT_FALSE(mixin.get_pic(2L).has_data());
	EXPECT_EQ(1, GraphRscMixin::get_pic_index("g3_b"));
	EXPECT_EQ(-1, GraphRscMixin::get_pic_index("g3_missing"));
	EXPECT_EQ(-1, GraphRscMixin::get_pic_index("g3_c"));

	// The factory's own texts reach the caller.
	put_font("g3_font");
	GraphRscMixinPicRef const font_as_pic [] = {{"g3_font", 0, 0}};
	try
	{
		mixin.graph_rsc_load_pic(font_as_pic, 1);
		FAIL();
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("Wrong type for picture. Name = g3_font", e.what());
	}
}

// An instance whose editor never shows must not hold the pixels: the table
// reads each header only, and the pixels come with the first load.
TEST_F(GraphRscMixinTest, PixelsAreReadAtTheLoadOfPixelsNotWithTheTable)
{
	put_grey_pic("g5_a", 4, 2, 10);
	put_grey_pic("g5_b", 6, 6, 20);
	GraphRscMixinPicRef const refs [] = {{"g5_a", 0, 0}, {"g5_b", 3, 3}};
	GraphRscMixin mixin;
	std::int64_t const reads_before = nbr_files_read();
	ASSERT_EQ(0, mixin.graph_rsc_load_pic(refs, 2));
	EXPECT_EQ(reads_before, nbr_files_read());
	EXPECT_EQ(0, mixin.get_nbr_pic_loaded());
	// Sizes and hit boxes come from the headers.
	ASSERT_NE(nullptr, mixin.get_pic(1L).get_data());
	EXPECT_EQ(pengui::Coord2D(6, 6), mixin.get_pic(1L).get_data()->get_size());
	EXPECT_TRUE(mixin.get_pic(1L).check_point(pengui::Coord2D(-3, -3)));
	EXPECT_FALSE(mixin.get_pic(1L).check_point(pengui::Coord2D(3, 3)));

	mixin.graph_rsc_load_pixels();
	EXPECT_EQ(2, mixin.get_nbr_pic_loaded());
	EXPECT_EQ(reads_before + 2, nbr_files_read());
	mixin.graph_rsc_load_pixels();
	EXPECT_EQ(reads_before + 2, nbr_files_read());
	pengui_test::MemBuffer buf(pengui::Coord2D(6, 6));
	mixin.get_pic(1L).blit(pengui::Rect(-3, -3, 3, 3), buf);
	EXPECT_EQ(20, buf.at(5, 5).r);
}

// Whatever draws a picture first gets its pixels, with or without a load.
TEST_F(GraphRscMixinTest, DrawingAPictureReadsItsPixelsFirst)
{
	put_grey_pic("g6_a", 2, 2, 70);
	GraphRscMixinPicRef const refs [] = {{"g6_a", 0, 0}};
	GraphRscMixin mixin;
	ASSERT_EQ(0, mixin.graph_rsc_load_pic(refs, 1));
	pengui_test::MemBuffer buf(pengui::Coord2D(2, 2));
	mixin.get_pic(0L).blit(pengui::Rect(0, 0, 2, 2), buf);
	EXPECT_EQ(70, buf.at(1, 1).g);
	EXPECT_EQ(1, mixin.get_nbr_pic_loaded());
}

// A header that promises more pixels than the file holds passes the table
// but fails the load with the reader's message, and draws nothing.
TEST_F(GraphRscMixinTest, DamagedPixelsFailTheLoadOfPixels)
{
	put_grey_pic("g7_ok", 2, 2, 30);
	put_grey_pic("g7_short", 2, 2, 30, 5);
	GraphRscMixinPicRef const refs [] = {{"g7_ok", 0, 0}, {"g7_short", 0, 0}};
	GraphRscMixin mixin;
	ASSERT_EQ(0, mixin.graph_rsc_load_pic(refs, 2));
	try
	{
		mixin.graph_rsc_load_pixels();
		FAIL();
	}
	catch (std::runtime_error const& e)
	{
		EXPECT_STREQ("Apic picture index out of range. Name = g7_short", e.what());
	}
	EXPECT_EQ(1, mixin.get_nbr_pic_loaded());
	plx_test::LogCapture log;
	pengui_test::MemBuffer buf(pengui::Coord2D(2, 2));
	mixin.get_pic(1L).blit(pengui::Rect(0, 0, 2, 2), buf);
	EXPECT_EQ(0, buf.at(0, 0).r);
	std::vector<std::string> errors;
	for (auto const& l : log.lines())
	{
		if (l.level == brn::zlog::Debugger::Level_ERROR)
		{
			errors.push_back(l.msg);
		}
	}
	ASSERT_EQ(1u, errors.size());
	EXPECT_NE(std::string::npos, errors [0].find("g7_short"));
}

TEST_F(GraphRscMixinTest, LoadsFonts)
{
	put_font("g4_font");
	char const* const names [] = {"g4_font", "g4_font"};
	GraphRscMixin mixin;
	ASSERT_EQ(0, mixin.graph_rsc_load_font(names, 2));
	ASSERT_NE(nullptr, mixin.get_font(1));
	EXPECT_EQ(2u, mixin.get_font(1)->get_char_list().size());
	EXPECT_EQ(nullptr, mixin.get_font(2));
}

}  // namespace
