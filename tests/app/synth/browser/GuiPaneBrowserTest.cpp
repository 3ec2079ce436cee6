#include "app/synth/support/BrowserRig.h"
#include "app/synth/support/GuiRootFixture.h"
#include "support/PngRgb.h"

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/editor/GuiConstants.h"
#include "synth/editor/GuiPane.h"
#include "synth/browser/GuiPaneBrowser.h"
#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/presets/JxvPresetStLdMgr.h"

#include "mppi/host/BkgInterface.h"
#include "mppi/host/MetaPProgChangeDspPart.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/editor/PresetGuiInterpolator.h"
#include "mppi/host/PresetStLdData.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/CtrlGroupSplit.h"
#include "pengui/MouseClick.h"
#include "pengui/headless/PngWriter.h"
#include "sys/DialogScript.h"
#include "sys/FileOp.h"
#include "sys/PersistentKeyList.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using plx_test::make_part_bank;
using plx_test::read_png_rgb;

namespace
{

std::string const _browser_path_key = "browser_path";

std::string pref_path(JXVarnixGui const& gui)
{
	return dynamic_cast<mppi::PluginInternal&>(*gui.get_dsp()).get_pref_path();
}

void set_saved_root(JXVarnixGui const& gui, std::string const& path)
{
	sys::PersistentKeyList keys(pref_path(gui), false);
	ASSERT_EQ(0, keys.set_key(_browser_path_key, path));
}

// The editor built with its browser bound to a store/load manager over the
// editor's host and DSP part, as the editor's preset manager binds it; the
// plug-in folder holds a bank file. The saved root folder is cleared first
// and again at the end, for the editors of other tests.
struct PaneRig
{
	plx_test::TempDir plugin_dir;
	plx_test::GuiRootFixture f { false, false, pengui::Coord2D(GuiConstants::W_TOTAL, GuiConstants::H_TOTAL) };
	mppi::BankManager bank = make_part_bank(0, "Bank ");
	JxvPresetStLdMgr stld;
	mppi::PresetStLdData stld_data { 12 };
	plx_test::BrowserTimerSink timers;
	mppi::PresetGuiInterpolator interp;
	sys::DialogScript dialogs;

	// host_dir: the plug-in folder the host names, when not the rig's own.
	explicit PaneRig(std::string const& skin_dir = std::string(), std::string const& saved_root = std::string(),
	                 std::string const& host_dir = std::string())
	{
		mppi::BtpbFileOp::save_bank(plugin_dir.file("Factory.jxv").c_str(), make_part_bank(20, "Factory "));
		f.host._plugin_dir = host_dir.empty() ? plugin_dir.path() : host_dir;
		if (! skin_dir.empty())
		{
			const std::string apic = f.dsp_f.bundle.path() + "/Contents/Resources/apic2";
			EXPECT_EQ(0, std::system(("rm -rf '" + apic + "' && ln -s '" + skin_dir + "' '" + apic + "'").c_str()));
		}
		f.gui->init();
		set_saved_root(*f.gui, saved_root);
		mppi::HostGuiInterface& host = *f.gui->get_host();
		interp.init(*f.dsp_f.dsp, host, timers);
		stld.set_bank_man(bank);
		stld.set_host(host);
		stld.set_dsp(*f.dsp_f.dsp);
		stld.set_interpolator(interp);
		stld.init("Me");
		f.gui->set_default_state();
		// The build binds the manager to the editor's own bank: the rig's
		// bank takes its place.
		mgr().use_toolkit().set_stld_mgr(stld);
		mgr().use_toolkit().set_stld_data(stld_data);
	}
	~PaneRig()
	{
		set_saved_root(*f.gui, "");
	}

	BrowserPresetMgr& mgr() { return f.gui->use_browser_preset_mgr(); }
	GuiPaneBrowser& pane() { return static_cast<GuiPane&>(f.gui->use_pane_mgr()).use_pane_browser(); }
	pengui::CtrlGroupItem& group()
	{
		return static_cast<GuiPane&>(f.gui->use_pane_mgr()).use_pane_layout().use_cgi(GuiPaneLayout::CgiType_BROWSER);
	}
	std::vector<std::string> seen() const
	{
		std::vector<std::string> out;
		for (auto const& s : dialogs.use_seen())
		{
			out.push_back(s.title + ": " + s.text);
		}
		return out;
	}
};

}  // namespace

TEST(GuiPaneBrowser, the_load_button_is_shown_in_the_expert_level_only_and_once)
{
	PaneRig rig;
	GuiPaneBrowser& pane = rig.pane();
	// Tree lines and scroll bar, 5 buttons and boxes, 5 note lines, 4
	// filters, save, and two sample displays of two parts.
	const int basic_nbr = 2 + 5 + GuiPaneBrowser::NOTES_TB_N + 4 + 1 + 4;
	EXPECT_FALSE(pane.is_ui_level_expert());
	EXPECT_EQ(basic_nbr, rig.group().get_nbr_controls());
	pane.set_ui_level_expert(true);
	pane.set_ui_level_expert(true);
	EXPECT_EQ(basic_nbr + 1, rig.group().get_nbr_controls());
	EXPECT_EQ(0, rig.group().erase(pane.use_load_pb()));
	pane.refresh_expert_controls();
	EXPECT_EQ(basic_nbr + 1, rig.group().get_nbr_controls());
	pane.set_ui_level_expert(false);
	EXPECT_EQ(basic_nbr, rig.group().get_nbr_controls());
	// The name box is filled but never shown.
	EXPECT_EQ(-1, rig.group().erase(pane.use_name_tb()));

	// The expert level lists the programs of each bank.
	pane.set_ui_level_expert(true);
	BankFileNode& factory = *rig.mgr().use_tree_listener().use_bank_file_tree().use_root()->use_child_list()[0];
	EXPECT_TRUE(factory.is_bank());
	EXPECT_EQ(1u, factory.use_child_list().size());

	// Opening the editor makes it expert.
	pane.set_ui_level_expert(false);
	ASSERT_EQ(0, rig.f.gui->open(nullptr));
	EXPECT_TRUE(pane.is_ui_level_expert());
	EXPECT_EQ(basic_nbr + 1, rig.group().get_nbr_controls());
}

TEST(GuiPaneBrowser, the_controls_reach_their_listeners)
{
	PaneRig rig;
	GuiPaneBrowser& pane = rig.pane();
	BrowserPresetMgr& mgr = rig.mgr();

	// With no saved root the browser shows the plug-in folder.
	EXPECT_EQ(rig.plugin_dir.path(), mgr.get_root());
	EXPECT_EQ(rig.plugin_dir.path(), mgr.use_tree_listener().use_bank_file_tree().get_root_path());
	ASSERT_EQ(1u, mgr.use_tree_listener().use_bank_file_tree().use_root()->use_child_list().size());
	const std::string root_text = pane.use_root_tb().get_text();
	EXPECT_LE(root_text.size(), size_t(GuiPaneBrowser::ROOT_TB_MAX_LEN));
	EXPECT_EQ(rig.plugin_dir.path().substr(rig.plugin_dir.path().size() - 10), root_text.substr(root_text.size() - 10));

	// The filters, each with its own bits.
	struct Step
	{
		pengui::FlipFlop& ff;
		double val;
		long mask;
	};
	const Step step_arr[] = {
		{ pane.use_synth_ff(), 1, 0x87FF },
		{ pane.use_midi_ff(), 1, 0x97FF },
		{ pane.use_synth_ff(), 0, 0x1000 },
		{ pane.use_sample_ff(), 1, 0x3000 },
		{ pane.use_filter_ff(), 1, 0x7000 },
		{ pane.use_midi_ff(), 0, 0x6000 },
	};
	for (Step const& s : step_arr)
	{
		s.ff.set_val_user(s.val, 200);
		EXPECT_EQ(s.mask, mgr.use_stld_filter().get_exclusion_filter());
	}

	// Save as: the chooser proposes the root folder; the file lands in the tree.
	const std::string path = rig.plugin_dir.file("Mine.jxv");
	rig.dialogs.push({ 1, path });
	pane.use_save_as_pb().send_custom_event(0, nullptr);
	ASSERT_EQ(1u, rig.dialogs.use_seen().size());
	EXPECT_EQ(rig.plugin_dir.path(), sys::FileOp::extract_pathname(mgr.use_file_selector().get_filename()));
	EXPECT_EQ(2u, mgr.use_tree_listener().use_bank_file_tree().use_root()->use_child_list().size());
	mppi::BankManager read;
	ASSERT_EQ(0, mppi::BtpbFileOp::load_bank(path.c_str(), read, nullptr, false));
	EXPECT_STREQ(rig.bank[5].get_name(), read[5].get_name());

	// Refresh shows a file added behind the browser's back.
	mppi::BtpbFileOp::save_bank(rig.plugin_dir.file("Late.jxv").c_str(), rig.bank);
	pane.use_refresh_pb().send_custom_event(0, nullptr);
	EXPECT_EQ(3u, mgr.use_tree_listener().use_bank_file_tree().use_root()->use_child_list().size());

	// A press on the root box asks for a folder.
	rig.dialogs.push({ 0, "" });
	pane.use_root_tb().send_custom_event(1, nullptr);
	EXPECT_EQ("Select the root directory:", rig.dialogs.use_seen().back().title);
	EXPECT_EQ(rig.plugin_dir.path(), mgr.get_root());

	// Load with nothing selected does nothing.
	pane.use_load_pb().send_custom_event(0, nullptr);
	EXPECT_EQ(2u, rig.dialogs.use_seen().size());
}

TEST(BrowserPresetMgr, the_chosen_root_folder_is_kept_for_the_next_editor)
{
	plx_test::TempDir chosen;
	mppi::BtpbFileOp::save_bank(chosen.file("Kept.jxv").c_str(), make_part_bank(40, "Kept "));
	{
		PaneRig rig;
		rig.dialogs.push({ 1, chosen.path() });
		rig.pane().use_root_tb().send_custom_event(1, nullptr);
		EXPECT_EQ(chosen.path(), rig.mgr().get_root());
		// The choice stores it, tear-down leaves it; the rig's own clean-up
		// would clear it again.
		rig.f.gui->restore();
		sys::PersistentKeyList keys(pref_path(*rig.f.gui), false);
		std::string stored;
		ASSERT_EQ(0, keys.get_key(_browser_path_key, stored));
		EXPECT_EQ(chosen.path(), stored);
	}
	PaneRig next(std::string(), chosen.path());
	EXPECT_EQ(chosen.path(), next.mgr().get_root());
	ASSERT_EQ(1u, next.mgr().use_tree_listener().use_bank_file_tree().use_root()->use_child_list().size());
	EXPECT_EQ(chosen.file("Kept.jxv"),
	          next.mgr().use_tree_listener().use_bank_file_tree().use_root()->use_child_list()[0]->get_name());
}

// Two instances with their editors, in one host: each shows the folder the
// user chose in it, the one chosen last is remembered, and neither an
// instance whose folder the user never chose (a host's scan) nor one that
// closes after the other's later choice overwrites it.
TEST(BrowserPresetMgr, the_folder_the_user_chose_last_wins_whichever_instance_closes_last)
{
	plx_test::TempDir first;
	plx_test::TempDir second;
	for (plx_test::TempDir const* dir_ptr : { &first, &second })
	{
		mppi::BtpbFileOp::save_bank(dir_ptr->file("Bank.jxv").c_str(), make_part_bank(40, "Kept "));
	}
	auto stored = [] (PaneRig& rig) {
		sys::PersistentKeyList keys(pref_path(*rig.f.gui), false);
		std::string path;
		return (keys.get_key(_browser_path_key, path) == 0) ? path : std::string("<none>");
	};
	struct Case
	{
		char const* what;
		// Which instance chooses first, and which closes first.
		int first_chooser;
		int first_closer;
	};
	Case const case_arr[] = {
		{ "a chooses, then b; a closes first", 0, 0 },
		{ "a chooses, then b; b closes first", 0, 1 },
		{ "b chooses, then a; a closes first", 1, 0 },
		{ "b chooses, then a; b closes first", 1, 1 },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		PaneRig a;
		PaneRig b;
		PaneRig scan;
		PaneRig* const rig_arr[2] = { &a, &b };
		sys::DialogScript answers;
		PaneRig& chooser_1 = *rig_arr[c.first_chooser];
		PaneRig& chooser_2 = *rig_arr[1 - c.first_chooser];
		answers.push({ 1, first.path() });
		chooser_1.pane().use_root_tb().send_custom_event(1, nullptr);
		answers.push({ 1, second.path() });
		chooser_2.pane().use_root_tb().send_custom_event(1, nullptr);
		EXPECT_EQ(first.path(), chooser_1.mgr().get_root()) << "each instance shows its own choice";
		EXPECT_EQ(second.path(), chooser_2.mgr().get_root());
		scan.f.gui->restore();
		rig_arr[c.first_closer]->f.gui->restore();
		rig_arr[1 - c.first_closer]->f.gui->restore();
		EXPECT_EQ(second.path(), stored(a)) << "the last choice is lost";
	}
}

// The browser starts in the first of the shared plug-in folder, the user's
// own (where an install without administrator rights puts the factory
// banks) and the bundle's bank folder that holds a bank; with none, in the
// first that exists.
TEST(BrowserPresetMgr, the_browser_starts_in_the_first_of_its_folders_that_holds_a_bank)
{
	plx_test::TempDir top;
	const std::string with_bank = top.file("with_bank");
	const std::string deeper = top.file("deeper");
	const std::string empty = top.file("empty");
	const std::string missing = top.file("missing");
	std::filesystem::create_directories(with_bank);
	std::filesystem::create_directories(deeper + "/Sub");
	std::filesystem::create_directories(empty);
	mppi::BtpbFileOp::save_bank((with_bank + "/Factory.jxv").c_str(), make_part_bank(60, "Mine "));
	mppi::BtpbFileOp::save_bank((deeper + "/Sub/Deep.jxv").c_str(), make_part_bank(60, "Deep "));
	const struct
	{
		std::vector<std::string> dir_arr;
		std::string found;
	} cases [] = {
		{ { missing, empty, with_bank }, with_bank },
		{ { empty, deeper, with_bank }, deeper },
		{ { with_bank, deeper }, with_bank },
		{ { missing, empty }, empty },
		{ { missing, "" }, missing },
		{ { "", with_bank }, with_bank },
		{ {}, "" },
	};
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.found, BrowserPresetMgr::find_start_dir(c.dir_arr)) << c.found;
	}
}

// With no shared plug-in folder and no folder chosen, the editor starts in
// the user's own; a remembered folder that is gone is forgotten.
TEST(BrowserPresetMgr, a_remembered_folder_that_is_gone_gives_way_to_the_users_own)
{
	const std::string user_dir = BrowserPresetMgr::get_user_dir();
	ASSERT_EQ(std::string(std::getenv("XDG_DATA_HOME")) + "/Brantel/Plexivo", user_dir);
	struct Remover
	{
		std::string path;
		~Remover() { std::error_code ec; std::filesystem::remove_all(path, ec); }
	} remover { user_dir };
	std::filesystem::create_directories(user_dir);
	mppi::BtpbFileOp::save_bank((user_dir + "/Plexivo Factory.jxv").c_str(), make_part_bank(60, "Mine "));
	plx_test::TempDir shared;
	const std::string missing = shared.file("Brantel/Plexivo");
	for (std::string const& saved : { std::string(), shared.file("gone") })
	{
		PaneRig rig(std::string(), saved, missing);
		EXPECT_EQ(user_dir, rig.mgr().get_root()) << saved;
		BankFileNode const* const root_ptr = rig.mgr().use_tree_listener().use_bank_file_tree().use_root();
		ASSERT_NE(nullptr, root_ptr);
		ASSERT_EQ(1u, root_ptr->use_child_list().size());
		EXPECT_EQ(user_dir + "/Plexivo Factory.jxv", root_ptr->use_child_list()[0]->get_name());
	}
}

TEST(MetaPPcAutoscanListener, the_dsp_part_s_loader_scans_the_root_folder_whatever_the_selection)
{
	PaneRig rig;
	ASSERT_EQ(0, ::mkdir(rig.plugin_dir.file("Deeper").c_str(), 0755));
	mppi::BtpbFileOp::save_bank(rig.plugin_dir.file("Deeper/Sub.jxv").c_str(), make_part_bank(50, "Sub "));
	BrowserTreeListener& tree = rig.mgr().use_tree_listener();
	rig.pane().use_refresh_pb().send_custom_event(0, nullptr);
	for (auto const& node : tree.use_bank_file_tree().use_root()->use_child_list())
	{
		if (node->is_dir())
		{
			tree.click_on_line(node->use_child_list()[0]->use_disp_node(), 0, pengui::MouseClick(pengui::Rect(),
				pengui::Coord2D(), pengui::MouseClick::MouseState_LEFT, pengui::MouseClick::AltKeys_NONE,
				pengui::MouseClick::MouseState_RELEASED));
		}
	}
	ASSERT_TRUE(tree.is_bank_selected());

	rig.pane().use_autoscan_pb().send_custom_event(1, nullptr);
	rig.pane().use_autoscan_pb().send_custom_event(0, nullptr);
	auto& part = dynamic_cast<mppi::MetaPProgChangeDspPart&>(*rig.f.dsp_f.dsp);
	part.use_metapatch_loader_bkg()->process();
	EXPECT_EQ(std::vector<std::string>{ "Mapping done: 2 meta patches mapped." }, rig.seen());
	// Nothing more waits: the second event was not a press.
	part.use_metapatch_loader_bkg()->process();
	EXPECT_EQ(1u, rig.seen().size());
}

TEST(GuiPaneBrowser, sample_displays)
{
	PaneRig rig;
	GuiPaneBrowser& pane = rig.pane();
	for (int status = 0; status < 4; ++status)
	{
		pane.set_osc_status(SplStatus(status), 1);
		for (int k = 0; k < 4; ++k)
		{
			EXPECT_EQ(k == status ? 1.0f : 0.0f, pane.use_sample_ctrl(1)._status_pl.get_alpha(k)) << status << k;
		}
	}
	// Oscillator 0 is left alone; others are ignored.
	EXPECT_EQ(0.0f, pane.use_sample_ctrl(0)._status_pl.get_alpha(2));
	pane.set_osc_status(SplStatus_AVAILABLE, 2);

	auto& bkg = dynamic_cast<JXVarnixBkg&>(*rig.f.dsp_f.dsp->get_bkg());
	// A lookup folder not set names no folder, not even the empty one.
	bkg.set_preset_path(Constants::PresetDirLookup_PRESET, "");
	pane.set_osc_sample_filename("kick.wav", 0);
	EXPECT_STREQ("kick.wav", pane.use_sample_ctrl(0)._name_tb.get_text());
	bkg.set_preset_path(Constants::PresetDirLookup_PRESET, "^/banks/Mine");
	bkg.set_preset_path(Constants::PresetDirLookup_PLUGIN, "^/plug/samples");
	bkg.set_preset_path(Constants::PresetDirLookup_USER, "^/home/me/Samples");
	// A sample of the user's, where the program stores it.
	plx_test::TempDir elsewhere;
	std::filesystem::create_directories(elsewhere.file("a_rather_long_folder/with_more"));
	for (char const* name : { "x.wav", "a_rather_long_folder/with_more/than_thirty.wav" })
	{
		std::ofstream(elsewhere.file(name)) << "x";
	}
	ASSERT_FALSE(bkg.use_search_paths().empty()) << "the bundle's samples are no search path";
	const std::string shipped = sys::FileOp::conv_path_port_to_sys(bkg.use_search_paths().front());
	struct Case
	{
		std::string port;
		char const* shown;
	};
	const Case case_arr[] = {
		{ "^/banks/Mine/kick.wav", "[PRESET]/kick.wav" },
		{ "^/BANKS/mine/kick.wav", "[PRESET]/kick.wav" },
		{ "^/plug/samples/pad.wav", "pad.wav" },
		{ "^/home/me/Samples/vox.aif", "[USER_DEF]/vox.aif" },
		{ sys::FileOp::conv_path_sys_to_port(elsewhere.file("x.wav")), nullptr },
		{ sys::FileOp::conv_path_sys_to_port(elsewhere.file("a_rather_long_folder/with_more/than_thirty.wav")),
		  nullptr },
		// The shipped samples by their name alone, found in the bundle or
		// by name where the folder a program names does not hold them.
		{ sys::FileOp::conv_path_sys_to_port(shipped + "/saw_bright.wav"), "saw_bright.wav" },
		{ "^/usr/local/share/Brantel/Plexivo/samples/saw_bright.wav", "saw_bright.wav" },
		{ "saw_bright.wav", "saw_bright.wav" },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.port);
		pane.set_osc_sample_filename(c.port.c_str(), 0);
		const std::string shown = pane.use_sample_ctrl(0)._name_tb.get_text();
		if (c.shown != nullptr)
		{
			EXPECT_EQ(c.shown, shown);
		}
		else
		{
			// Elsewhere: the whole path, shortened to fit.
			const std::string path = sys::FileOp::conv_path_port_to_sys(c.port);
			EXPECT_LE(shown.size(), size_t(GuiPaneBrowser::OSC_SAMPLE_NAME_MAX_LEN));
			EXPECT_EQ(path.substr(path.size() - 5), shown.substr(shown.size() - 5));
			EXPECT_NE(std::string::npos, shown.find("...")) << shown;
		}
	}
	pane.set_osc_sample_filename(nullptr, 0);
	EXPECT_STREQ("<No selected sample>", pane.use_sample_ctrl(0)._name_tb.get_text());
	EXPECT_STREQ("", pane.use_sample_ctrl(1)._name_tb.get_text());
}

namespace
{

pengui::MouseClick left_press()
{
	return pengui::MouseClick(pengui::Rect(), pengui::Coord2D(), pengui::MouseClick::MouseState_LEFT,
	                          pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED);
}

// Runs in a fresh folder that holds the browser's root, so the root shows
// as a short relative path the same on every machine.
class CwdScope
{
public:
	explicit CwdScope(std::string const& path)
	{
		char buf[4096];
		_prev = (::getcwd(buf, sizeof(buf)) != nullptr) ? buf : "/";
		EXPECT_EQ(0, ::chdir(path.c_str()));
	}
	~CwdScope() { (void) ::chdir(_prev.c_str()); }

private:
	std::string _prev;
};

// The centre pane as the window shows it (or the whole editor), with the
// editor's own skin, over a root of two folders and three banks, one of them
// unreadable; the first program of a bank selected, a filter on, one
// oscillator playing a sample. No sound runs: the meters and scopes rest and
// the tempo is the parameter's default.
void check_pane_snapshot(bool expert_flag, char const* golden_name_0, bool whole_flag = false)
{
	plx_test::TempDir work;
	CwdScope cwd(work.path());
	ASSERT_EQ(0, ::mkdir("Banks", 0755));
	ASSERT_EQ(0, ::mkdir("Banks/Keys", 0755));
	ASSERT_EQ(0, ::mkdir("Banks/Pads", 0755));
	mppi::BtpbFileOp::save_bank("Banks/Keys/Electric.jxv", make_part_bank(10, "Tine "));
	mppi::BtpbFileOp::save_bank("Banks/Pads/Warm.jxv", make_part_bank(30, "Warm "));
	mppi::BtpbFileOp::save_bank("Banks/Pads/Short.jxv", make_part_bank(50, "Short ", 11));

	PaneRig rig(PLX_SYNTH_SKIN_DIR, "Banks");
	ASSERT_EQ(0, rig.f.gui->open(nullptr));
	rig.f.gui->set_ui_level_expert(expert_flag);
	GuiPaneBrowser& pane = rig.pane();
	BrowserTreeListener& tree = rig.mgr().use_tree_listener();
	ASSERT_EQ("Banks", tree.get_root());
	ASSERT_EQ(2u, tree.use_bank_file_tree().use_root()->use_child_list().size());
	BankFileNode* warm_ptr = nullptr;
	for (auto const& dir : tree.use_bank_file_tree().use_root()->use_child_list())
	{
		for (auto const& bank : dir->use_child_list())
		{
			warm_ptr = (bank->get_name() == "Banks/Pads/Warm.jxv") ? bank.get() : warm_ptr;
		}
	}
	ASSERT_NE(nullptr, warm_ptr);
	BankFileNode& warm = *warm_ptr;
	if (expert_flag)
	{
		tree.toggle_folding_pre(warm.use_disp_node(), 0, left_press(), true);
		warm.use_disp_node().expand(true);
		pane.use_tree_view().refresh_display(true);
		BankFileNode& prog = *warm.use_child_list()[0];
		tree.click_on_line(prog.use_disp_node(), 0, left_press());
	}
	else
	{
		tree.click_on_line(warm.use_disp_node(), 0, left_press());
	}
	EXPECT_STREQ("author30", pane.use_author_tb().get_text());
	EXPECT_STREQ(expert_flag ? "Warm 0" : "", pane.use_name_tb().get_text());
	EXPECT_TRUE(rig.dialogs.use_seen().empty());
	pane.use_sample_ff().set_val_user(1, 200);
	pane.set_osc_status(SplStatus_AVAILABLE, 0);
	pane.set_osc_sample_filename("^/srv/samples/strings/Warm pad C3.wav", 0);
	pane.set_osc_status(SplStatus_MISSING, 1);
	pane.set_osc_sample_filename(nullptr, 1);
	rig.f.win.redraw_pending();

	pengui::CtrlGroupSplit& split = static_cast<GuiPane&>(rig.f.gui->use_pane_mgr()).use_pane_layout().use_cgs(0);
	const pengui::Coord2D org = whole_flag ? pengui::Coord2D(0, 0) : split.get_coord();
	const pengui::Coord2D size = whole_flag
		? rig.f.win.get_size()
		: pengui::Coord2D(GuiConstants::CG_W_BROWSER_PANE, GuiConstants::CG_H_BROWSER_PANE);
	std::vector<pengui::AlphaRGB> crop;
	for (int y = 0; y < size.y; ++y)
	{
		for (int x = 0; x < size.x; ++x)
		{
			crop.push_back(rig.f.win.get_pixel(org.x + x, org.y + y));
		}
	}
	const std::string golden = std::string(PLX_SYNTH_GOLDEN_DIR) + "/" + golden_name_0;
	char const* const update = std::getenv("PLX_UPDATE_GOLDEN");
	if (update != nullptr && std::string(update) == "1")
	{
		ASSERT_EQ(0, pengui::headless::write_png_bgrx(golden, crop.data(), size));
	}
	const std::string shot = work.file("pane.png");
	ASSERT_EQ(0, pengui::headless::write_png_bgrx(shot, crop.data(), size));

	pengui::Coord2D shot_size;
	pengui::Coord2D golden_size;
	const std::vector<std::uint8_t> got = read_png_rgb(shot, shot_size);
	const std::vector<std::uint8_t> want = read_png_rgb(golden, golden_size);
	ASSERT_FALSE(want.empty()) << golden;
	ASSERT_EQ(shot_size, golden_size);
	std::size_t nbr_diff = 0;
	std::size_t first_diff = got.size();
	for (std::size_t i = 0; i < got.size(); ++i)
	{
		if (got[i] != want[i])
		{
			first_diff = std::min(first_diff, i);
			++nbr_diff;
		}
	}
	EXPECT_EQ(0u, nbr_diff) << "first at pixel " << first_diff / 3 % std::size_t(shot_size.x)
	                        << "," << first_diff / 3 / std::size_t(shot_size.x) << "; shot in " << shot;
}

char const _snapshot_child_var[] = "PLX_BROWSER_SNAPSHOT_CHILD";

// Pictures stay cached for the life of the process under their names, so
// the editor's own skin can only be loaded where no test loaded another: the
// snapshot runs in a fresh run of this program. 0 when it passed there.
int run_in_fresh_process()
{
	::testing::TestInfo const& info = *::testing::UnitTest::GetInstance()->current_test_info();
	const std::string filter = std::string("--gtest_filter=") + info.test_suite_name() + "." + info.name();
	char exe[4096];
	const ssize_t len = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
	if (len <= 0)
	{
		return -1;
	}
	exe[len] = '\0';
	std::vector<std::string> env_arr;
	for (char** e = environ; *e != nullptr; ++e)
	{
		env_arr.push_back(*e);
	}
	env_arr.push_back(std::string(_snapshot_child_var) + "=1");
	std::vector<char*> envp;
	for (std::string& e : env_arr)
	{
		envp.push_back(e.data());
	}
	envp.push_back(nullptr);
	std::string brief = "--gtest_brief=1";
	char* const argv[] = { exe, const_cast<char*>(filter.c_str()), brief.data(), nullptr };
	pid_t pid = 0;
	if (::posix_spawn(&pid, exe, nullptr, nullptr, argv, envp.data()) != 0)
	{
		return -1;
	}
	int status = 0;
	if (::waitpid(pid, &status, 0) != pid)
	{
		return -1;
	}
	return (WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
}

void check_pane_snapshot_alone(bool expert_flag, char const* golden_name_0, bool whole_flag = false)
{
	if (std::getenv(_snapshot_child_var) != nullptr)
	{
		check_pane_snapshot(expert_flag, golden_name_0, whole_flag);
	}
	else
	{
		EXPECT_EQ(0, run_in_fresh_process()) << "see the output of the run above";
	}
}

}  // namespace

// PLX_UPDATE_GOLDEN=1 writes the pictures anew instead.
TEST(GuiPaneBrowser, snapshot_in_the_expert_level_matches_the_golden_picture)
{
	check_pane_snapshot_alone(true, "browser_pane_expert.png");
}

TEST(GuiPaneBrowser, snapshot_in_the_basic_level_matches_the_golden_picture)
{
	check_pane_snapshot_alone(false, "browser_pane_basic.png");
}

// The whole first-edition editor: the browser is its only centre pane.
TEST(JXVarnixGuiSnapshot, the_editor_in_the_expert_level_matches_the_golden_picture)
{
	check_pane_snapshot_alone(true, "editor_expert.png", true);
}

TEST(JXVarnixGuiSnapshot, the_editor_in_the_basic_level_matches_the_golden_picture)
{
	check_pane_snapshot_alone(false, "editor_basic.png", true);
}
