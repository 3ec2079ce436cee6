// The second edition's preset browser pane: its layout, its expert-only
// load button, its sample state pictures fed by the editor's sample news,
// and the program information its bank tree reads.
#include "support/Edition2RootFixture.h"

#include "app/synth/support/PresetStLdRig.h"

#include "fuzz/Targets.h"
#include "support/FuzzCases.h"
#include "support/TempEnv.h"

#include "synth/presets/BankFileNode.h"
#include "synth/presets/BankFileTree.h"
#include "synth/browser/BrowserPresetMgr.h"
#include "synth/browser/BrowserTreeListener.h"
#include "synth/editor/GuiPaneOscSplListener.h"
#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetChunk.h"
#include "synth/editor/SplProcGui.h"
#include "synth/edition2/GuiEffect.h"
#include "synth/edition2/GuiPane.h"
#include "synth/edition2/GuiPaneBrowser.h"
#include "synth/edition2/GuiPaneLayout.h"

#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/host/ProgramSlot.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/MouseClick.h"
#include "pengui/ShowObject.h"
#include "pengui/TreeViewNode.h"
#include "sys/PersistentKeyList.h"
#include "sys/SimpleMessageBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using plx_test::Edition2RootFixture;

// Stores path as the browser's root folder in the plug-in's preference list, as if an earlier
// editor had saved it. This is a void function because ASSERT_EQ returns from the function it
// stands in, which a constructor or destructor does not allow. A failed write marks the test as
// failed, but the caller goes on.
void set_saved_root(::JXVarnixGui const& gui, std::string const& path)
{
	const std::string pref = dynamic_cast<mppi::PluginInternal&>(*gui.get_dsp()).get_pref_path();
	sys::PersistentKeyList keys(pref, false);
	ASSERT_EQ(0, keys.set_key("browser_path", path));
}

// The Compact editor built over a plug-in folder that holds one bank file,
// with no root folder saved from an earlier editor.
struct BrowserRig
{
	// Declared before the fixture and so destroyed after it: the editor is gone before the folder
	// object that its bank file lives in.
	plx_test::TempDir plugin_dir;
	Edition2RootFixture f { Edition2RootFixture::Setup { true, false, {}, nullptr, nullptr } };

	// plugin_sub moves the plug-in folder below the temporary one, for tests that need a long root
	// path. The order counts: the bank is on disk, the host knows the folder and the saved root is
	// empty before set_default_state sets the editor up.
	explicit BrowserRig(std::string const& plugin_sub = std::string())
	{
		const std::string dir = plugin_sub.empty() ? plugin_dir.path() : plugin_dir.file(plugin_sub);
		std::filesystem::create_directories(dir);
		mppi::BtpbFileOp::save_bank((dir + "/Factory.jxv").c_str(), plx_test::make_part_bank(20, "Factory "));
		f.host._plugin_dir = dir;
		set_saved_root(*f.gui, "");
		f.gui->set_default_state();
	}
	~BrowserRig()
	{
		// The body runs before the members are destroyed, so f.gui is still there to give the
		// preference path. Emptying the entry keeps a root saved during one test from reaching the
		// next.
		set_saved_root(*f.gui, "");
	}

	edition2::GuiPane& pane_mgr() { return f.data().gui_effect.use_gui_pane(); }
	edition2::GuiPaneBrowser& pane() { return pane_mgr().use_pane_browser(); }
	pengui::CtrlGroupItem& group() { return pane_mgr().use_pane_layout().use_cgi(edition2::GuiPaneLayout::CgiType_BROWSER); }
	BrowserPresetMgr& mgr() { return f.gui->use_browser_preset_mgr(); }

	// Looks for ctrl by address and gives its place in the drawing order. The result -1 means that
	// the group does not hold it, which the tests use to prove that a control is left out.
	int index_in_group(pengui::ControlInterface const& ctrl)
	{
		for (int k = 0; k < group().get_nbr_controls(); ++k)
		{
			if (group().use_control(k) == &ctrl)
			{
				return k;
			}
		}
		return -1;
	}

	void tick()
	{
		// Sent by hand to the slow timer's clients, so the test decides when a tick happens and
		// need not wait for a real timer.
		pengui::ShowObject msg(pengui::MessageDown::BROADCAST, true);
		f.gui->use_timer_multi_client_slow().send_message(msg);
	}

	// The layer the state picture shows alone; -1 for none, -2 for a mix.
	int shown_status(int osc)
	{
		pengui::PicLayer& pl = pane().use_sample_ctrl(osc)._status_pl;
		int shown = -1;
		for (int k = 0; k < pl.get_nbr_pic(); ++k)
		{
			if (pl.get_alpha(k) == 1.0f)
			{
				// A second opaque layer turns the result into -2, where it stays. Alphas 0, 0, 1,
				// 0 give 2, while 1, 0, 1, 0 give first 0, then -2.
				shown = (shown == -1) ? k : -2;
			}
			else if (pl.get_alpha(k) != 0.0f)
			{
				return -2;
			}
		}
		return shown;
	}
};

TEST(Edition2GuiPaneBrowser, places_its_controls_at_the_compact_positions)
{
	BrowserRig rig;
	edition2::GuiPaneBrowser& pane = rig.pane();
	struct Case
	{
		char const* what;
		pengui::ControlInterface& ctrl;
		pengui::Coord2D pos;
	};
	// The y of 9999 for the load button is a real expected value: the button has a place, but one
	// outside the window.
	const Case case_arr[] = {
		{ "load", pane.use_load_pb(), { 319, 9999 } },
		{ "save", pane.use_save_pb(), { 319, 27 } },
		{ "save as", pane.use_save_as_pb(), { 319, 67 } },
		{ "autoscan", pane.use_autoscan_pb(), { 319, 121 } },
		{ "refresh", pane.use_refresh_pb(), { 260, 17 } },
		{ "synth filter", pane.use_synth_ff(), { 342, 55 } },
		{ "sample filter", pane.use_sample_ff(), { 342, 72 } },
		{ "MIDI filter", pane.use_midi_ff(), { 342, 106 } },
		{ "filter filter", pane.use_filter_ff(), { 342, 89 } },
		{ "root", pane.use_root_tb(), { 19, 12 } },
		{ "name", pane.use_name_tb(), { 340, 109 } },
		{ "author", pane.use_author_tb(), { 340, 133 } },
		{ "oscillator 1 state", pane.use_sample_ctrl(0)._status_pl, { 403, 18 } },
		{ "oscillator 2 state", pane.use_sample_ctrl(1)._status_pl, { 432, 18 } },
	};
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.pos, c.ctrl.get_rel_coord());
	}

	// Text boxes: the edition's font colour, read only, sized as placed.
	struct TbCase
	{
		char const* what;
		pengui::TextBox& tb;
		pengui::Coord2D size;
	};
	const TbCase tb_arr[] = {
		{ "root", pane.use_root_tb(), { 244, 10 } },
		{ "name", pane.use_name_tb(), { 120, 10 } },
		{ "author", pane.use_author_tb(), { 120, 10 } },
	};
	for (TbCase const& c : tb_arr)
	{
		SCOPED_TRACE(c.what);
		EXPECT_EQ(c.size, c.tb.get_frame_size());
		EXPECT_EQ(0x101808, c.tb.get_font_color());
		EXPECT_EQ("a browser pane tb :", c.tb.get_legend());
	}

	// Eight note lines, ten pixels apart, ending at y 229.
	TextBoxMulti& notes = pane.use_notes_tbm();
	ASSERT_EQ(8, notes.get_nbr_lines());
	for (int i = 0; i < notes.get_nbr_lines(); ++i)
	{
		EXPECT_EQ(pengui::Coord2D(340, 159 + 10 * i), notes.use_line(i).get_rel_coord()) << i;
		EXPECT_EQ(pengui::Coord2D(120, 10), notes.use_line(i).get_frame_size()) << i;
		EXPECT_EQ(0x101808, notes.use_line(i).get_font_color()) << i;
	}

	// The group's order is the drawing order: the tree's line list and
	// scroll bar, then as tabled, the state pictures last; no load button
	// below the expert level, and never the name box.
	std::vector<pengui::ControlInterface const*> order {
		&pane.use_autoscan_pb(), &pane.use_refresh_pb(), &pane.use_root_tb(), &pane.use_save_as_pb(),
		&pane.use_author_tb()
	};
	for (int i = 0; i < notes.get_nbr_lines(); ++i)
	{
		order.push_back(&notes.use_line(i));
	}
	for (pengui::ControlInterface const* c : std::initializer_list<pengui::ControlInterface const*> {
		&pane.use_synth_ff(), &pane.use_sample_ff(), &pane.use_midi_ff(), &pane.use_filter_ff(), &pane.use_save_pb(),
		&pane.use_sample_ctrl(0)._status_pl, &pane.use_sample_ctrl(1)._status_pl })
	{
		order.push_back(c);
	}
	ASSERT_FALSE(pane.is_ui_level_expert());
	// The list has 5 + 8 + 7 = 20 entries and the tree adds two in front, so the group holds 22.
	// Stopping here on a mismatch keeps the loop below from asking for a control past the end.
	ASSERT_EQ(int(order.size()) + 2, rig.group().get_nbr_controls());
	for (size_t k = 0; k < order.size(); ++k)
	{
		EXPECT_EQ(order[k], rig.group().use_control(int(k) + 2)) << k;
	}
	EXPECT_EQ(-1, rig.index_in_group(pane.use_load_pb()));
	EXPECT_EQ(-1, rig.index_in_group(pane.use_name_tb()));

	// The tree: its lines at (23, 31), its scroll bar 280 pixels right of
	// them and 5 up.
	EXPECT_EQ(pengui::Coord2D(23, 31), rig.group().use_control(0)->get_rel_coord());
	EXPECT_EQ(pengui::Coord2D(23 + 280, 31 - 5), rig.group().use_control(1)->get_rel_coord());
	EXPECT_EQ(&pane.use_tree_view().use_scrollbar(), rig.group().use_control(1));
}

TEST(Edition2GuiPaneBrowser, the_load_button_joins_the_group_in_the_expert_level_only_out_of_sight)
{
	BrowserRig rig;
	edition2::GuiPaneBrowser& pane = rig.pane();
	// Taken before any level switch, this count is the base for the later checks: one control more
	// in the expert level, the same number again after leaving it.
	const int basic_nbr = rig.group().get_nbr_controls();
	EXPECT_EQ(-1, rig.index_in_group(pane.use_load_pb()));
	// The bank lists no programs below the expert level.
	BankFileNode& factory = *rig.mgr().use_tree_listener().use_bank_file_tree().use_root()->use_child_list()[0];
	EXPECT_TRUE(factory.is_bank());

	pane.set_ui_level_expert(true);
	// The repeated call shows that setting the same level again changes nothing: the button must
	// not join the group twice.
	pane.set_ui_level_expert(true);
	EXPECT_EQ(basic_nbr + 1, rig.group().get_nbr_controls());
	// Places count from 0, so an index equal to the old number of controls means that the button
	// was appended behind all the others.
	EXPECT_EQ(basic_nbr, rig.index_in_group(pane.use_load_pb()));
	// Far below the pane's 250 pixels: it never shows.
	EXPECT_EQ(9999, pane.use_load_pb().get_rel_coord().y);
	EXPECT_GT(pane.use_load_pb().get_coord().y, edition2::JXVarnixGui::WINDOW_H);
	// Looked up anew instead of through factory, since the level switch may have rebuilt the tree
	// and left the earlier reference invalid.
	BankFileNode& expert_factory = *rig.mgr().use_tree_listener().use_bank_file_tree().use_root()->use_child_list()[0];
	EXPECT_EQ(1u, expert_factory.use_child_list().size());

	pane.set_ui_level_expert(false);
	EXPECT_EQ(basic_nbr, rig.group().get_nbr_controls());
	EXPECT_EQ(-1, rig.index_in_group(pane.use_load_pb()));

	// Through the editor: its level switch, and its open, which makes it expert.
	rig.f.gui->set_ui_level_expert(true);
	EXPECT_TRUE(pane.is_ui_level_expert());
	rig.f.gui->set_ui_level_expert(false);
	EXPECT_FALSE(pane.is_ui_level_expert());
	// The level was just set back to basic, so the checks that follow pass only if open itself
	// raises it.
	ASSERT_EQ(0, rig.f.gui->open(nullptr));
	EXPECT_TRUE(pane.is_ui_level_expert());
	EXPECT_EQ(basic_nbr + 1, rig.group().get_nbr_controls());
}

TEST(Edition2GuiPaneBrowser, binds_its_controls_to_the_browser_with_the_compact_limits)
{
	// A plug-in folder deeper than the root box shows.
	BrowserRig rig("a_folder_of_some_length/and_another_one_below_it");
	edition2::GuiPaneBrowser& pane = rig.pane();
	BrowserPresetMgr& mgr = rig.mgr();
	EXPECT_EQ(&mgr, pane.use_browser_mgr());
	const std::string root = mgr.get_root();
	// The root must exceed the 40 characters the box may show, or no shortening would be tested;
	// the sub-folder alone has 23 + 1 + 24 = 48. The check also keeps the size() - 10 below from
	// wrapping around.
	ASSERT_GT(root.size(), 40u);
	const std::string shown = pane.use_root_tb().get_text();
	EXPECT_LE(shown.size(), 40u);
	// Shortening must keep the end of the path, which tells deep folders apart, so the last ten
	// characters are compared.
	EXPECT_EQ(root.substr(root.size() - 10), shown.substr(shown.size() - 10));
	ASSERT_EQ(1u, mgr.use_tree_listener().use_bank_file_tree().use_root()->use_child_list().size());

	// The filters in member order, each with its own bits.
	struct Step
	{
		pengui::FlipFlop& ff;
		double val;
		long mask;
	};
	// Each step leaves the filters of the earlier ones set, so the rows can't be reordered without
	// new masks. From 0x87FF the mask gains 0x2000, 0x1000 and 0x4000 to reach 0xF7FF; switching
	// the synth filter off takes 0x87FF away again and leaves 0x7000.
	const Step step_arr[] = {
		{ pane.use_synth_ff(), 1, 0x87FF },
		{ pane.use_sample_ff(), 1, 0xA7FF },
		{ pane.use_midi_ff(), 1, 0xB7FF },
		{ pane.use_filter_ff(), 1, 0xF7FF },
		{ pane.use_synth_ff(), 0, 0x7000 },
	};
	for (Step const& s : step_arr)
	{
		s.ff.set_val_user(s.val, 200);
		EXPECT_EQ(s.mask, mgr.use_stld_filter().get_exclusion_filter());
	}

	// The state pictures' listeners answer the picture's event for their
	// oscillator.
	for (int osc = 0; osc < edition2::GuiPaneBrowser::NBR_OSC; ++osc)
	{
		GuiPaneOscSplListener const& l = pane.use_sample_ctrl(osc)._status_listener;
		EXPECT_EQ(osc, l.get_osc_index());
		EXPECT_EQ(0, l.get_kind());
	}

	// The tree reads program information for eight lines.
	EXPECT_EQ(8, mgr.use_tree_listener().use_bank_file_tree().get_info_rule()._nbr_lines);
}

TEST(Edition2GuiPaneBrowser, a_pane_never_initialised_or_built_goes_quietly)
{
	auto pane_ptr = std::make_unique<edition2::GuiPaneBrowser>();
	EXPECT_EQ(nullptr, pane_ptr->use_browser_mgr());
	EXPECT_EQ(nullptr, pane_ptr->use_pane_layout());
	// Neither a browser manager nor a layout is set at this point, so the level switch has to cope
	// with both pointers being null.
	pane_ptr->set_ui_level_expert(true);
	// Destroys the pane inside the test, so that taking down a pane without an editor is part of
	// the check.
	pane_ptr.reset();
}

TEST(Edition2GuiPaneBrowser, state_pictures_show_one_layer_per_status_and_no_sample_name)
{
	BrowserRig rig;
	edition2::GuiPaneBrowser& pane = rig.pane();
	SplDisplayInterface& display = pane;
	// There is one layer for each status from 0 to 3, which is why the table below can expect the
	// layer number to equal the status.
	ASSERT_EQ(4, pane.use_sample_ctrl(1)._status_pl.get_nbr_pic());
	struct Case
	{
		int status;
		int shown;
	};
	// Statuses 4 and -1 lie outside the four layers and must hide them all, giving -1, instead of
	// keeping the previous picture. The last row shows that a valid status brings its layer back
	// afterwards.
	const Case case_arr[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, -1 }, { -1, -1 }, { 2, 2 } };
	for (Case const& c : case_arr)
	{
		display.set_osc_status(SplStatus(c.status), 1);
		EXPECT_EQ(c.shown, rig.shown_status(1)) << c.status;
	}
	// Oscillator 1 is left alone; others are ignored.
	display.set_osc_status(SplStatus_AVAILABLE, 0);
	display.set_osc_status(SplStatus_FAILED, 2);
	display.set_osc_status(SplStatus_FAILED, -1);
	// Oscillator 1 got its 2 from the call above, oscillator 2 still has it from the last table
	// row. Had index 2 or -1 reached a picture, one of them would show the failed state.
	EXPECT_EQ(2, rig.shown_status(0));
	EXPECT_EQ(2, rig.shown_status(1));

	// No sample names in this edition: nothing changes.
	std::vector<std::string> before;
	// Collects the text of each text box found in the group, so a sample name turning up in any of
	// them is noticed without a list of boxes.
	for (int k = 0; k < rig.group().get_nbr_controls(); ++k)
	{
		if (auto const* tb = dynamic_cast<pengui::TextBox const*>(rig.group().use_control(k)))
		{
			before.push_back(tb->get_text());
		}
	}
	for (int osc : { 0, 1, 2 })
	{
		display.set_osc_sample_filename("^/srv/samples/pad.wav", osc);
		display.set_osc_sample_filename(nullptr, osc);
	}
	std::vector<std::string> after;
	for (int k = 0; k < rig.group().get_nbr_controls(); ++k)
	{
		if (auto const* tb = dynamic_cast<pengui::TextBox const*>(rig.group().use_control(k)))
		{
			after.push_back(tb->get_text());
		}
	}
	EXPECT_EQ(before, after);
	EXPECT_EQ(2, rig.shown_status(0));
}

// The editor's sample news on the slow timer: shown on this edition's
// pictures, through the editor's display of either edition.
TEST(Edition2SplProcGui, the_slow_tick_shows_the_sample_states_on_the_pane)
{
	BrowserRig rig;
	SplProcGui& spl = rig.f.gui->use_spl_proc_gui();
	SplProcGuiInterface& report = rig.f.dsp_f.dsp->use_spl_dsp().use_gui_outbox();
	// The cast picks the pane's SplDisplayInterface part, whose address may differ from the pane's
	// own under multiple inheritance. Equal addresses prove that the editor's display is this very
	// pane.
	EXPECT_EQ(static_cast<SplDisplayInterface*>(&rig.pane()), &rig.f.gui->use_spl_display());

	report.set_osc_sample(0, 5, "^/x^/a.wav");
	report.report_osc_sample_status(0, 5, SplStatus_AVAILABLE);
	report.set_osc_sample(1, 6, "^/x^/b.wav");
	report.report_osc_sample_status(1, 6, SplStatus_LOADING);
	// Nothing shows before the tick.
	EXPECT_EQ(-1, rig.shown_status(0));
	rig.tick();
	EXPECT_EQ(SplStatus_AVAILABLE, rig.shown_status(0));
	EXPECT_EQ(SplStatus_LOADING, rig.shown_status(1));
	// The tick must also use the news up, or each later tick would draw the same states again.
	EXPECT_FALSE(spl.has_news());

	// No news, no change: a picture changed by hand stays.
	rig.pane().set_osc_status(SplStatus_MISSING, 0);
	rig.tick();
	EXPECT_EQ(SplStatus_MISSING, rig.shown_status(0));
}

// Answers every question with "No", running during it what the slow timer
// and the sample side would.
class NestingPresenter : public sys::SimpleMessageBox::Presenter
{
public:
	explicit NestingPresenter(std::function<void()> during) : _during(std::move(during))
	{
		sys::SimpleMessageBox::set_presenter(this);
	}
	// Without this the message box would keep a pointer to a destroyed object after the test.
	~NestingPresenter() override { sys::SimpleMessageBox::set_presenter(nullptr); }
	int present(std::string const& title, std::string const&, sys::SimpleMessageBox::Type, int) override
	{
		// Stored before _during runs, so a question asked by a nested tick would add a title of
		// its own and break the count the test expects.
		_titles.push_back(title);
		// Runs while the tick that asked the question is still on the call stack; that is what
		// makes the ticks inside it nested ones.
		_during();
		return 1;
	}
	std::vector<std::string> _titles;

private:
	std::function<void()> _during;
};

TEST(Edition2SplProcGui, a_tick_during_the_locate_question_does_nothing)
{
	BrowserRig rig;
	SplProcGui& spl = rig.f.gui->use_spl_proc_gui();
	SplProcGuiInterface& report = rig.f.dsp_f.dsp->use_spl_dsp().use_gui_outbox();
	// shown_status can't return -3, so a callback that never ran is told apart from any real
	// answer.
	int shown_during = -3;
	NestingPresenter presenter([&] () {
		// Oscillator 2 loads while the question is open: the nested ticks
		// neither show it nor ask again, and keep the news.
		report.set_osc_sample(1, 8, "^/x^/b.wav");
		report.report_osc_sample_status(1, 8, SplStatus_LOADING);
		report.report_osc_sample_status(1, 8, SplStatus_AVAILABLE);
		rig.tick();
		rig.tick();
		shown_during = rig.shown_status(1);
	});
	report.set_osc_sample(0, 7, "^/x^/a.wav");
	report.report_osc_sample_status(0, 7, SplStatus_LOADING);
	// The failure follows a load of the same sample, which is the sequence that brings the
	// question up.
	report.report_osc_sample_status(0, 7, SplStatus_FAILED);
	rig.tick();
	ASSERT_EQ(std::vector<std::string> { "Sample loading failed" }, presenter._titles);
	EXPECT_EQ(SplStatus_FAILED, rig.shown_status(0));
	EXPECT_EQ(SplStatus_MISSING, shown_during);
	// News still waiting proves that the nested ticks passed it over instead of using it up;
	// otherwise the AVAILABLE state would be lost.
	EXPECT_TRUE(spl.has_news());

	// The first tick after the question shows what came during it.
	rig.tick();
	EXPECT_EQ(SplStatus_AVAILABLE, rig.shown_status(1));
	// Still one question: the postponed news holds no failure, and the old failure is not asked
	// about again.
	EXPECT_EQ(1u, presenter._titles.size());
	EXPECT_FALSE(spl.has_news());
}

// A reporting thread posts states while the editor's thread ticks: the
// states cross with the news flag, the pictures end on the last ones.
TEST(Edition2SplProcGuiThreads, states_reported_on_another_thread_reach_the_pictures)
{
	BrowserRig rig;
	SplProcGui& spl = rig.f.gui->use_spl_proc_gui();
	SplProcGuiInterface& report = rig.f.dsp_f.dsp->use_spl_dsp().use_gui_outbox();
	constexpr long NBR_REPORTS = 5000;
	std::atomic<bool> done_flag { false };
	std::thread audio([&] {
		for (long n = 1; n <= NBR_REPORTS; ++n)
		{
			const int osc = int(n % 2);
			// Never a failure after a load: no question.
			report.report_osc_sample_status(osc, n, SplStatus(n % 3));
		}
		// Set after the last report, so the loop below can't end while states are still being
		// posted.
		done_flag.store(true);
	});
	long nbr_mixed = 0;
	while (! done_flag.load())
	{
		rig.tick();
		for (int osc = 0; osc < 2; ++osc)
		{
			const int shown = rig.shown_status(osc);
			// Counts only -2, a picture caught with a mix of layers. The value -1 is allowed, as a
			// first tick may come before any state was reported.
			nbr_mixed += (shown < -1) ? 1 : 0;
		}
	}
	audio.join();
	// States may arrive between the loop's last tick and the flag, so one more tick is needed. It
	// follows join, which guarantees that this thread sees everything the other one wrote.
	rig.tick();
	EXPECT_EQ(0, nbr_mixed);
	// The last even report is 5000, and 5000 % 3 is 2; the last odd one is 4999, and 4999 % 3 is
	// 1. An odd NBR_REPORTS would swap the two oscillators' expected values.
	EXPECT_EQ(int(NBR_REPORTS % 3), rig.shown_status(0));
	EXPECT_EQ(int((NBR_REPORTS - 1) % 3), rig.shown_status(1));
	EXPECT_FALSE(spl.has_news());
}

// A program's extra bytes made chunk by chunk.
class ChunkBytes
{
public:
	// Appends one chunk: four id bytes, the size, then the data. id_0 needs no terminating zero,
	// as exactly four bytes are read. A negative size stands for the data's own length, and
	// returning the object lets calls be chained.
	ChunkBytes& chunk(char const* id_0, std::vector<uint8_t> const& data, long size = -1)
	{
		_bytes.insert(_bytes.end(), id_0, id_0 + 4);
		put_u32((size < 0) ? uint32_t(data.size()) : uint32_t(size));
		_bytes.insert(_bytes.end(), data.begin(), data.end());
		return *this;
	}
	mppi::ProgramSlot prog() const
	{
		mppi::ProgramSlot p;
		p.set_extra_byte_size(long(_bytes.size()));
		// data() of an empty vector may be null, which memcpy must not be given even for zero
		// bytes.
		if (! _bytes.empty())
		{
			std::memcpy(p.use_extra_byte_buf(), _bytes.data(), _bytes.size());
		}
		return p;
	}
	std::vector<uint8_t>& bytes() { return _bytes; }

private:
	void put_u32(uint32_t v)
	{
		// The highest byte goes first. A full modulation chunk holds 4 + 1216 * 8 = 9732 bytes of
		// data, so its size is written as 00 00 26 04.
		for (int s = 24; s >= 0; s -= 8)
		{
			_bytes.push_back(uint8_t(v >> s));
		}
	}
	std::vector<uint8_t> _bytes;
};

// The data of a MIDI modulation chunk: the count, then nbr_rec records, the
// k-th with source src_arr[k] (0 past the list).
std::vector<uint8_t> mmst_data(uint32_t count, std::vector<int> const& src_arr, long nbr_rec = PresetChunk::NBR_ENTRIES)
{
	// The count is written as given and does not depend on nbr_rec, so a case can claim more or
	// fewer records than follow.
	std::vector<uint8_t> d { uint8_t(count >> 24), uint8_t(count >> 16), uint8_t(count >> 8), uint8_t(count) };
	for (long k = 0; k < nbr_rec; ++k)
	{
		const uint8_t src = (size_t(k) < src_arr.size()) ? uint8_t(src_arr[size_t(k)]) : 0;
		// A record has eight bytes, with the low byte of k in the second and the source in the
		// third.
		d.insert(d.end(), { 0, uint8_t(k & 0xFF), src, 0, 0, 0, 0, 0 });
	}
	return d;
}

char const* const mmst = reinterpret_cast<char const*>(PresetChunk::_id_midi_mod_set);
char const* const autn = reinterpret_cast<char const*>(PresetChunk::_id_author_name);

std::vector<uint8_t> author(std::string const& name)
{
	// The field has a fixed size and is filled up with zeros. name must not be longer than
	// SIZE_AUTHOR_NAME, as the copy below does not check it.
	std::vector<uint8_t> d(PresetChunk::SIZE_AUTHOR_NAME, 0);
	std::memcpy(d.data(), name.data(), name.size());
	return d;
}

// Goes through the real preset and codec, unlike ChunkBytes, which lays the bytes out by hand.
// Each modulation gets a parameter of its own, m + 1, so the entries differ in more than their
// source.
mppi::ProgramSlot src_prog(std::vector<int> const& src_arr)
{
	JxvPreset p;
	p.set_nbr_midi_mod(int(src_arr.size()));
	for (size_t m = 0; m < src_arr.size(); ++m)
	{
		p.get_midi_mod(int(m)).set_param(int(m) + 1);
		p.get_midi_mod(int(m)).set_src(src_arr[m]);
	}
	p.set_auth_name("Someone");
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(p, prog);
	return prog;
}

TEST(Edition2BankFileNode, program_information_for_eight_note_lines)
{
	// Sources by record: Mod Wheel at record 1216, past the records read.
	std::vector<int> beyond(PresetChunk::NBR_ENTRIES + 1, 3);
	// The first 1216 records carry source 3 and the extra one 6. A reader that stops in time lists
	// "Velo" once; one record more would put "Mod Wheel" in front.
	beyond.back() = 6;
	struct Case
	{
		char const* what;
		std::function<mppi::ProgramSlot()> make;
		char const* author;
		char const* notes;
	};
	// Expected notes follow a fixed source order, not the record order, and name a source once
	// however often it occurs. An empty text means that a complete modulation chunk gave no lines,
	// "<None>" that there was no such chunk, and "<Unknown>" that there was no author chunk.
	const Case case_arr[] = {
		{ "sources 1, 2 and 0: one line, last in order",
		  [] { return src_prog({ 1, 2, 0 }); }, "Someone", "Pitch" },
		{ "velocity before the wheel in the records",
		  [] { return src_prog({ 3, 6 }); }, "Someone", "Mod Wheel\nVelo" },
		{ "the wheel before velocity", [] { return src_prog({ 6, 3 }); }, "Someone", "Mod Wheel\nVelo" },
		{ "the first ten sources of the table: eight lines",
		  [] { return src_prog({ 9, 19, 15, 18, 5, 7, 8, 4, 3, 6 }); }, "Someone",
		  "Mod Wheel\nVelo\nAftertouch\nFoot Pedal\nBreath\nCh. Pressure\nBrightness\nTimbre" },
		{ "sources outside the table", [] { return src_prog({ 20, -1, -128, 100 }); }, "Someone", "" },
		{ "count 0", [] { return ChunkBytes().chunk(mmst, mmst_data(0, { 6 })).prog(); }, "<Unknown>", "" },
		{ "negative count", [] { return ChunkBytes().chunk(mmst, mmst_data(0x80000000u, { 6 })).prog(); },
		  "<Unknown>", "" },
		{ "count -1", [] { return ChunkBytes().chunk(mmst, mmst_data(0xFFFFFFFFu, { 6 })).prog(); }, "<Unknown>", "" },
		{ "count 2 of more records", [] { return ChunkBytes().chunk(mmst, mmst_data(2, { 8, 7, 6 })).prog(); },
		  "<Unknown>", "Foot Pedal\nBreath" },
		{ "count above 1216 in a chunk of more records: 1216 read",
		  [&beyond] { return ChunkBytes().chunk(mmst, mmst_data(0x7FFFFFFF, beyond, long(beyond.size()))).prog(); },
		  "<Unknown>", "Velo" },
		// The next chunk's header, read as a record, would name the wheel.
		{ "count 1217 in a chunk of 1216 records, then more chunks", []
		  {
			  // The 1215 records after source 4 carry 0, hence the "Pitch" line. In "XX\x06X" the
			  // byte 6 is the third, where a record keeps its source. Finding "Me" shows that the
			  // reader also steps over the foreign chunk.
			  return ChunkBytes().chunk(mmst, mmst_data(1217, { 4 })).chunk("XX\x06X", { 0, 0, 0, 0 })
			  	.chunk(autn, author("Me")).prog();
		  }, "Me", "Aftertouch\nPitch" },
		{ "a chunk shorter than its records",
		  [] { return ChunkBytes().chunk(mmst, mmst_data(3, { 6, 3, 4 }, 1215)).prog(); }, "<Unknown>", "<None>" },
		{ "a chunk cut by the end of the extra bytes", []
		  {
			  ChunkBytes b;
			  b.chunk(mmst, mmst_data(3, { 6, 3, 4 }));
			  // The size field still says 9732 while 9731 bytes are left, so the whole chunk is
			  // refused, even though its three counted records are intact.
			  b.bytes().resize(b.bytes().size() - 1);
			  return b.prog();
		  }, "<Unknown>", "<None>" },
		{ "no MIDI modulation chunk", [] { return ChunkBytes().chunk(autn, author("Me")).prog(); }, "Me", "<None>" },
		{ "no extra bytes", [] { return mppi::ProgramSlot(); }, "<Unknown>", "<None>" },
	};
	BankFileNode::DispSPtr disp(new pengui::TreeViewNode);
	BankFileNode node(true, BankFileNode::Type_PRESET, disp, nullptr, "x", "", 0,
	                  BankFileNode::InfoRule { edition2::GuiPaneBrowser::NOTES_TB_N, true });
	for (Case const& c : case_arr)
	{
		SCOPED_TRACE(c.what);
		// Both texts start out filled, so a call that leaves one untouched or appends to it fails
		// the checks.
		std::string author_text = "old";
		std::string notes = "old";
		node.get_prog_info(c.make(), author_text, notes);
		EXPECT_EQ(c.author, author_text);
		EXPECT_EQ(c.notes, notes);
	}
}

// The pane's tree reads each program's information with the pane's rule,
// and the note lines show it one source per line.
TEST(Edition2BankFileNode, the_pane_s_tree_shows_eight_sources_of_a_selected_program)
{
	BrowserRig rig;
	mppi::BankManager bank = plx_test::make_part_bank(30, "Ten ");
	bank[0] = src_prog({ 9, 19, 15, 18, 5, 7, 8, 4, 3, 6 });
	// Assigning the slot above replaced its name as well, so the name has to be set after it.
	bank[0].set_name("Ten 0");
	mppi::BtpbFileOp::save_bank(rig.plugin_dir.file("Ten.jxv").c_str(), bank);
	// The basic level lists no programs, and the bank was written after the rig had set up its
	// tree, so the switch must come before the search for the node.
	rig.pane().set_ui_level_expert(true);
	BrowserTreeListener& tree = rig.mgr().use_tree_listener();
	BankFileNode* ten_ptr = nullptr;
	for (auto const& node : tree.use_bank_file_tree().use_root()->use_child_list())
	{
		ten_ptr = (node->get_name() == rig.plugin_dir.file("Ten.jxv")) ? node.get() : ten_ptr;
	}
	ASSERT_NE(nullptr, ten_ptr);
	ASSERT_TRUE(ten_ptr->is_valid_bank());
	BankFileNode& prog = *ten_ptr->use_child_list()[0];
	EXPECT_EQ(BankFileNode::InfoRule({ 8, true })._nbr_lines, prog.get_info_rule()._nbr_lines);
	// Hands the listener a released left click directly, as if the program's line had been
	// clicked, so no window is needed.
	tree.click_on_line(prog.use_disp_node(), 0, pengui::MouseClick(pengui::Rect(), pengui::Coord2D(),
		pengui::MouseClick::MouseState_LEFT, pengui::MouseClick::AltKeys_NONE, pengui::MouseClick::MouseState_RELEASED));
	EXPECT_STREQ("Someone", rig.pane().use_author_tb().get_text());
	char const* const line_arr[] = {
		"Mod Wheel", "Velo", "Aftertouch", "Foot Pedal", "Breath", "Ch. Pressure", "Brightness", "Timbre"
	};
	for (int i = 0; i < 8; ++i)
	{
		EXPECT_STREQ(line_arr[i], rig.pane().use_notes_tbm().use_line(i).get_text()) << i;
	}
}

TEST(Edition2BankTreeMutation, damaged_program_chunks_give_bounded_notes_of_eight_lines)
{
	// The expectations live in the fuzz target itself, so a change to the bounds or the line limit
	// for damaged chunks has to be made there.
	plx_test::run_mutation_cases(plx_fuzz::preset_info_compact, 45);
}

}  // namespace
