/*
 * Draws the full skin of both editions and follows it from plan to encoded bytes, to a reference
 * sheet and to an installed bundle read by the toolkit. The tests take the edition number as
 * parameter and share the drawn sets through skin_set(). A set holds the planned pictures in table
 * order, then the fonts, and the index arithmetic relies on that order.
 */
#include "ContactSheet.h"
#include "SkinInstaller.h"
#include "SkinPlan.h"
#include "SkinSet.h"

#include "ApicWriter.h"
#include "PngReader.h"

#include "mppi/editor/GraphRscMixin.h"
#include "pengui/ApicFile.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using skin_gen::Edition;
using skin_gen::PicPlan;
using skin_gen::SkinResource;

namespace
{

Edition const& edition(int n)
{
	return (n == 1) ? skin_gen::edition_1() : skin_gen::edition_2();
}

// Drawing a set takes a moment: each process draws each edition once.
std::vector<SkinResource> const& skin_set(int n)
{
	// The returned reference stays valid when the other edition is added, because std::map does
	// not move its elements.
	static std::map<int, std::vector<SkinResource>> sets;
	auto it = sets.find(n);
	if (it == sets.end())
	{
		it = sets.emplace(n, skin_gen::make_skin_set(edition(n), PLX_DEJAVU_DIR)).first;
	}
	return it->second;
}

class SkinSetTest : public ::testing::TestWithParam<int>
{
};

INSTANTIATE_TEST_SUITE_P(Editions, SkinSetTest, ::testing::Values(1, 2));

TEST_P(SkinSetTest, EveryRowIsWrittenInItsKindDepthAndSize)
{
	Edition const& ed = edition(GetParam());
	std::vector<PicPlan> const plan = skin_gen::make_plan(ed);
	std::vector<SkinResource> const& set = skin_set(GetParam());
	// Pictures and fonts share one list, so font number k sits at index plan.size() + k.
	ASSERT_EQ(std::size_t(ed.nbr_pic + ed.nbr_font), set.size());
	for (std::size_t i = 0; i < set.size(); ++i)
	{
		std::vector<std::uint8_t> const bytes = apic_writer::encode(set [i].apic);
		pengui::ApicFile const file(set [i].name.c_str(), bytes.data(), std::int64_t(bytes.size()));
		if (i < plan.size())
		{
			PicPlan const& p = plan [i];
			ASSERT_EQ(p.name, set [i].name);
			EXPECT_EQ(p.opaque ? pengui::ApicFile::Type_OPAQUE : pengui::ApicFile::Type_ALPHA, file.get_type()) << p.name;
			EXPECT_EQ(24, file.get_depth()) << p.name;
			EXPECT_EQ(pengui::Coord2D(p.size.w, p.size.h), file.get_size()) << p.name;
			continue;
		}
		// Fonts: coverage masks whose characters fit the 10-pixel text boxes,
		// one marker run per byte value.
		EXPECT_EQ(ed.font_arr [i - plan.size()], set [i].name);
		EXPECT_EQ(pengui::ApicFile::Type_MASK, file.get_type()) << set [i].name;
		EXPECT_EQ(0, file.get_depth()) << set [i].name;
		int const w = file.get_size().x;
		int const h = file.get_size().y;
		// The last row holds the character markers, not glyph pixels, so the text height is h - 1.
		EXPECT_LE(h - 1, 10) << set [i].name;
		EXPECT_GE(h - 1, 8) << set [i].name;
		auto const* marker = static_cast<std::uint8_t const*>(file.get_image_ptr()) + std::size_t(w) * std::size_t(h - 1);
		// Runs are counted by their borders, starting from one for a non-empty row: markers A A B
		// B A have two changes and so three runs. Neighbouring characters are told apart by the
		// change of value alone.
		int runs = (w > 0) ? 1 : 0;
		for (int x = 1; x < w; ++x)
		{
			runs += (marker [x] != marker [x - 1]) ? 1 : 0;
		}
		EXPECT_EQ(256, runs) << set [i].name;
	}
}

// Frames that share a hot point form a strip: one size, and no two alike.
TEST_P(SkinSetTest, StripFramesShareOneSizeAndDifferFromEachOther)
{
	std::vector<PicPlan> const plan = skin_gen::make_plan(edition(GetParam()));
	std::vector<SkinResource> const& set = skin_set(GetParam());
	std::map<std::string, std::vector<std::size_t>> strips;
	for (std::size_t i = 0; i < plan.size(); ++i)
	{
		PicPlan const& p = plan [i];
		if (p.frame >= 0)
		{
			// The key joins family and hot point, so frames of one family that are placed
			// elsewhere form a group of their own and are not held to the same size.
			strips [p.family + " " + std::to_string(p.hot_x) + "," + std::to_string(p.hot_y)].push_back(i);
		}
	}
	int nbr_checked = 0;
	for (auto const& [strip, rows] : strips)
	{
		for (std::size_t a = 0; a < rows.size(); ++a)
		{
			SkinResource const& ra = set [rows [a]];
			EXPECT_EQ(set [rows [0]].apic.width, ra.apic.width) << ra.name;
			EXPECT_EQ(set [rows [0]].apic.height, ra.apic.height) << ra.name;
			for (std::size_t b = a + 1; b < rows.size(); ++b)
			{
				// Compares each pair once; a strip of 30 frames gives 30 x 29 / 2 = 435
				// comparisons.
				EXPECT_NE(ra.apic.pixels, set [rows [b]].apic.pixels) << ra.name << " and " << set [rows [b]].name;
				++nbr_checked;
			}
		}
	}
	// Makes sure the grouping left real strips to compare, since groups of one frame check
	// nothing.
	EXPECT_GT(nbr_checked, 100);
}

TEST_P(SkinSetTest, TwoRunsGiveIdenticalBytes)
{
	// Calls make_skin_set() directly, as skin_set() would return the cached set and compare it
	// with itself.
	std::vector<SkinResource> const again = skin_gen::make_skin_set(edition(GetParam()), PLX_DEJAVU_DIR);
	std::vector<SkinResource> const& set = skin_set(GetParam());
	ASSERT_EQ(set.size(), again.size());
	for (std::size_t i = 0; i < set.size(); ++i)
	{
		EXPECT_EQ(apic_writer::encode(set [i].apic), apic_writer::encode(again [i].apic)) << set [i].name;
	}
}

// The committed contact sheet is the reference look; fonts and the
// rasteriser may move a few levels between library versions.
TEST_P(SkinSetTest, ContactSheetMatchesTheCommittedOne)
{
	std::string const name = edition(GetParam()).name + ".png";
	apic_writer::RgbaImage const sheet = skin_gen::make_contact_sheet(skin_set(GetParam()));
	apic_writer::RgbaImage const golden = apic_writer::read_png(std::string(PLX_SKIN_GOLDEN_DIR) + "/" + name);
	std::string const actual = plx_test::get_run_root() + "/" + name;
	// Written before the checks, so that a mismatch leaves the new sheet on disk at the path the
	// messages give.
	skin_gen::write_png(sheet, actual);
	// The sizes must agree before the loop below, which uses one index for both images.
	ASSERT_EQ(golden.width, sheet.width) << "see " << actual;
	ASSERT_EQ(golden.height, sheet.height) << "see " << actual;
	constexpr int TOLERANCE = 24;
	std::size_t nbr_off = 0;
	for (std::size_t i = 0; i < sheet.rgba.size(); ++i)
	{
		// Counts colour and alpha bytes, not pixels: 100 against 124 still passes, 100 against 125
		// counts as off.
		nbr_off += (std::abs(int(sheet.rgba [i]) - int(golden.rgba [i])) > TOLERANCE) ? 1 : 0;
	}
	// Hinting may move a glyph edge here and there.
	EXPECT_LE(nbr_off, sheet.rgba.size() / 2000) << "see " << actual;
}

// What the editors' init does: every picture of the table, then the fonts,
// loaded by name from the bundle.
TEST_P(SkinSetTest, TheToolkitLoadsEveryPictureAndFontFromTheBundle)
{
	Edition const& ed = edition(GetParam());
	plx_test::TempDir dir;
	std::string const bundle = dir.path() + "/" + ed.name + ".vst";
	skin_gen::install_skin_set(bundle + "/Contents/Resources", skin_set(GetParam()));
	// The loads below pass names without a folder, so the bundle path and the loading method have
	// to be set first. Both live in process-wide instances, and each run sets the path anew for
	// its own temporary bundle.
	sys::VarMac::use_instance().set_plugin_path(bundle);
	sys::ResourceManager::use_instance().set_resource_method(
		sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	mppi::GraphRscMixin rsc;
	ASSERT_EQ(0, rsc.graph_rsc_load_pic(ed.pic_arr, ed.nbr_pic));
	ASSERT_EQ(0, rsc.graph_rsc_load_font(ed.font_arr, ed.nbr_font));
	EXPECT_EQ(ed.nbr_pic, rsc.get_nbr_pic());
	for (int i = 0; i < ed.nbr_font; ++i)
	{
		ASSERT_NE(nullptr, rsc.get_font(i));
		EXPECT_EQ(256u, rsc.get_font(i)->get_char_list().size()) << ed.font_arr [i];
	}
	// The last row shows that loading reached the end of the table and that the hot point comes
	// from the same row as the name.
	pengui::Picture const& last = rsc.get_pic(long(ed.nbr_pic - 1));
	EXPECT_TRUE(last.has_data());
	EXPECT_EQ(pengui::Coord2D(ed.pic_arr [ed.nbr_pic - 1].hot_x, ed.pic_arr [ed.nbr_pic - 1].hot_y), last.get_hot());
}

}  // namespace
