/*
 * Tests the editor's setup button, the entries added to its setup menu and the web addresses it
 * builds. The menu tests build a whole editor over a DSP part through InfoFixture. Those that
 * choose an entry run its listener directly, then read the effect back from the DSP part, the
 * stored preferences or the entry's check mark. The address test needs no editor and calls
 * WebSiteJump alone.
 */
#include "app/synth/support/GuiRootFixture.h"

#include "synth/editor/GuiInfo.h"
#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/engine/SynthCore.h"
#include "synth/editor/WebSiteJump.h"

#include "mppi/host/SetupMgr.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"
#include "sys/DialogScript.h"
#include "sys/PersistentKeyList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using plx_test::GuiRootFixture;

struct InfoFixture
{
	// Must stay ahead of info and root: members are initialised in the order of declaration, and
	// both are taken from the editor it builds.
	GuiRootFixture f;
	GuiInfo& info = f.gui->use_gui_info();
	pengui::MenuList& root = info.use_setup_mgr().use_root_menu();

	// Calls the listener without opening the menu, so the entry must have one.
	void choose(pengui::MenuItem& item) { item.use_listener()->act(); }
	std::string stored_sample_path() const
	{
		sys::PersistentKeyList keys(f.dsp_f.bkg->get_pref_path(), false);
		// Marks a missing key; the folder test uses it to know whether there is a path to put
		// back.
		std::string value = "<none>";
		keys.get_key(JXVarnixBkg::SAMPLE_PATH_KEY, value);
		return value;
	}
};

TEST(GuiInfoBuild, the_setup_button_and_the_own_entries_close_the_menu)
{
	InfoFixture t;
	EXPECT_EQ(&t.info.use_setup_mgr(), &t.f.gui->use_setup_mgr());
	EXPECT_EQ(pengui::Coord2D(GuiInfo::SETUP_X, GuiInfo::SETUP_Y), t.info.use_setup_button().get_rel_coord());
	// Removing it from the left column proves it was there.
	EXPECT_EQ(0, t.f.gui->use_gui_layout().use_cgi(1).erase(t.info.use_setup_button()));

	// The entries are found from the end, so the number of those ahead of them does not matter.
	// With n = 5 they stand at 2, 3 and 4.
	int const n = t.root.get_size();
	ASSERT_GE(n, 5);
	EXPECT_STREQ("High-Quality", t.root.use_node(n - 3)->get_label());
	EXPECT_EQ(&t.info.use_quality_item(), t.root.use_node(n - 3));
	EXPECT_STREQ("Select sample directory...", t.root.use_node(n - 2)->get_label());
	EXPECT_EQ(&t.info.use_sample_dir_item(), t.root.use_node(n - 2));
	// The Varnix panel's settings close the menu as a sub-menu.
	EXPECT_STREQ("Varnix settings", t.root.use_node(n - 1)->get_label());
	EXPECT_EQ(&t.f.gui->use_varnix_menu_list(), t.root.use_node(n - 1));

	// The editor's restore takes every own entry back out of the menu.
	t.f.gui->restore();
	// Four entries leave, one more than the three this test names: with n = 5, one remains.
	EXPECT_EQ(n - 4, t.root.get_size());
	for (int i = 0; i < t.root.get_size(); ++i)
	{
		EXPECT_NE(&t.info.use_quality_item(), t.root.use_node(i));
		EXPECT_NE(&t.info.use_sample_dir_item(), t.root.use_node(i));
		EXPECT_NE(&t.f.gui->use_varnix_menu_list(), t.root.use_node(i));
	}
}

TEST(GuiInfoQuality, high_quality_toggles_the_oversampling_and_its_check_mark)
{
	InfoFixture t;
	JXVarnixDsp& dsp = *t.f.dsp_f.dsp;
	pengui::MenuItem& item = t.info.use_quality_item();
	ASSERT_EQ(1, dsp.get_ovrspl());
	EXPECT_FALSE(item.is_checked());

	t.choose(item);
	EXPECT_EQ(2, dsp.get_ovrspl());
	EXPECT_TRUE(item.is_checked());
	// The engine takes the factor at its next block.
	std::vector<float> out;
	t.f.dsp_f.render(out, 16);
	EXPECT_EQ(2, dsp.use_synth_core().get_ovrspl());

	t.choose(item);
	EXPECT_EQ(1, dsp.get_ovrspl());
	EXPECT_FALSE(item.is_checked());
	t.f.dsp_f.render(out, 16);
	EXPECT_EQ(1, dsp.use_synth_core().get_ovrspl());

	// A factor set elsewhere shows at the next open; any factor above 1 is high.
	dsp.set_ovrspl(4);
	ASSERT_EQ(0, t.f.gui->open(nullptr));
	EXPECT_TRUE(item.is_checked());
	// From 4 the entry goes straight back to 1: choosing it while checked turns high quality off.
	t.choose(item);
	EXPECT_EQ(1, dsp.get_ovrspl());
	t.f.gui->close();
}

TEST(GuiInfoSampleDir, the_chosen_folder_is_stored_and_a_cancel_changes_nothing)
{
	InfoFixture t;
	std::string const before = t.stored_sample_path();
	// The space and the caret must come back unchanged from the preferences.
	std::string const folder = "/tmp/plx gui^info samples";
	{
		// The script has to exist before the entry is chosen, as it answers the dialog that opens.
		sys::DialogScript script;
		script.push(sys::DialogScript::Answer { 1, folder });
		t.choose(t.info.use_sample_dir_item());
		ASSERT_EQ(1u, script.use_seen().size());
		EXPECT_EQ("folder", script.use_seen() [0].kind);
		EXPECT_EQ("Select your sample directory:", script.use_seen() [0].title);
	}
	EXPECT_EQ(folder, t.stored_sample_path());
	EXPECT_EQ(folder, t.f.dsp_f.bkg->get_lookup_sample_dir(Constants::PresetDirLookup_USER));

	// Neither 0 nor -1 accepts the folder. The answer still carries a path, so a handler that
	// ignored the result would store it and fail here.
	for (int panel : { 0, -1 })
	{
		sys::DialogScript script;
		script.push(sys::DialogScript::Answer { panel, "/elsewhere" });
		t.choose(t.info.use_sample_dir_item());
		EXPECT_EQ(folder, t.stored_sample_path()) << panel;
		EXPECT_EQ(folder, t.f.dsp_f.bkg->get_lookup_sample_dir(Constants::PresetDirLookup_USER)) << panel;
	}

	// The preferences outlive the test, so the path read at the start goes back.
	if (before != "<none>")
	{
		sys::PersistentKeyList(t.f.dsp_f.bkg->get_pref_path(), false).set_key(JXVarnixBkg::SAMPLE_PATH_KEY, before);
	}
}

TEST(GuiInfoWebSiteJump, each_jump_carries_the_product_then_its_own_query)
{
	// The type is a plain int so that the table can also hold 0 and 99, which must give the same
	// address as the product page.
	struct Case { int type; char const* tail; };
	std::string const head =
		std::string(WebSiteJump::SITE_URL) + "jump.php?type=product&productid=114&version=304&skin=0";
	// One object serves the cases in turn: type 0 comes right after the documentation jump and
	// must still give the bare head, without "&action=documentation".
	WebSiteJump jump;
	for (Case const& c : {
		Case { mppi::WebSiteJumpInterface::Type_PRODUCT_INFO, "" },
		Case { mppi::WebSiteJumpInterface::Type_UPDATE, "&action=update" },
		Case { mppi::WebSiteJumpInterface::Type_PRESET, "&action=preset" },
		Case { mppi::WebSiteJumpInterface::Type_DOCUMENTATION, "&action=documentation" },
		Case { 0, "" },
		Case { 99, "" } })
	{
		// Rebuilt from scratch each time: nothing of the previous jump stays.
		EXPECT_EQ(head + c.tail, jump.get_url(mppi::WebSiteJumpInterface::Type(c.type))) << c.type;
	}
}

}  // namespace
