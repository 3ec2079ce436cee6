/*
 * Checks the MIDI panel from its creation to its drawing. Initialising it makes a group of
 * controls for each MIDI parameter, and building it puts the fixed controls and one group into the
 * panel; selecting another group swaps that part. The tests work the groups' listeners, menus and
 * boxes as a user would, then read the outcome from the DSP's parameter assignments, the hidden
 * parameters and the texts shown. Most of them need both steps, in that order, and some look at
 * the state before the first or between the two.
 */
#include "synth/panels/GuiMidi.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/presets/JxvMPCPresetConf.h"
#include "synth/panels/MPCCurveCtrlListener.h"
#include "synth/panels/MPCSelModeListener.h"
#include "synth/panels/MPCSrcCtrlListener.h"

#include "app/synth/support/MidiPanelRig.h"

#include "mppi/editor/MCGroupMgr.h"
#include "mppi/midi/MPCMidiSrcType.h"
#include "pengui/MenuListenerInterface.h"
#include "mppi/midi/ParamMidiCmdMain.h"
#include "mppi/midi/ParamMidiCmdMod.h"
#include "pengui/PicLayer.h"
#include "pengui/TextBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <typeinfo>

namespace
{

using plx_test::MidiPanelRig;
using plx_test::PaneHarness;
using G = mppi::MCGroupMgr;

// The cast is to a reference, so asking for a type whose display is no text box, such as the curve
// with its pictures, throws and fails the test.
pengui::TextBox& disp_tb(G& group, G::ParamType type)
{
	return dynamic_cast<pengui::TextBox&>(*group.use_disp_ctrl(type));
}

// Counts the items of a menu tree and whether any carries a source suffix.
void count_items(pengui::MenuList& list, int& nbr, bool& suffix_flag)
{
	for (int i = 0; i < list.get_size(); ++i)
	{
		pengui::MenuNodeInterface* const node_ptr = list.use_node(i);
		if (auto* const sub_ptr = dynamic_cast<pengui::MenuList*>(node_ptr))
		{
			EXPECT_GT(sub_ptr->get_size(), 0) << sub_ptr->get_label();
			count_items(*sub_ptr, nbr, suffix_flag);
		}
		else if (dynamic_cast<pengui::MenuItem*>(node_ptr) != nullptr)
		{
			++nbr;
			suffix_flag = suffix_flag || std::string(node_ptr->get_label()).find("\t[") != std::string::npos;
		}
	}
}

TEST(GuiMidi, init_makes_one_group_per_midi_parameter_and_build_selects_the_lowest)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	// A panel that has not been initialised is in mode 1 and has no groups. The change to 0
	// further down therefore shows that init has set the mode.
	EXPECT_EQ(1, rig.midi().use_sel_mode().get_mode());
	EXPECT_TRUE(rig.midi().use_group_map().empty());
	rig.init_midi();
	EXPECT_EQ(0, rig.midi().use_sel_mode().get_mode());
	GuiMidi::GroupMap const& map = rig.midi().use_group_map();
	ASSERT_EQ(size_t(rig.mpc().get_nbr_midi_params()), map.size());
	ASSERT_GE(map.size(), 2u);
	for (auto const& entry : map)
	{
		EXPECT_TRUE(rig.mpc().is_param_midi(entry.first)) << entry.first;
		EXPECT_EQ(GuiMidi::hp_src(entry.first), entry.second->get_index(G::ParamType_SRC));
		EXPECT_EQ(GuiMidi::hp_curve(entry.first), entry.second->get_index(G::ParamType_CURVE));
	}
	pengui::CtrlGroupItem& cgi = h.gui().use_midi_cgi();
	// Init makes the groups but places nothing; the controls enter the panel with the build.
	EXPECT_EQ(0, cgi.get_nbr_controls());

	rig.build_midi();
	G& first = *map.begin()->second;
	G& second = *std::next(map.begin())->second;
	EXPECT_EQ(&first, rig.midi().use_hp_master_mgr().use_current_mgr_ptr());
	// Four fixed controls and the group's seven.
	ASSERT_EQ(11, cgi.get_nbr_controls());
	EXPECT_EQ(&rig.midi().use_preset_btn(), cgi.use_control(0));
	char name [128] = {};
	h.param(map.begin()->first).get_name(name, sizeof(name));
	EXPECT_STREQ(name, dynamic_cast<pengui::TextBox*>(cgi.use_control(10))->get_text());

	second.select();
	EXPECT_EQ(&second, rig.midi().use_hp_master_mgr().use_current_mgr_ptr());
	// Still 11 and not 18: the seven controls of the first group must leave when those of the
	// second come in.
	ASSERT_EQ(11, cgi.get_nbr_controls());
	// The four fixed controls keep indices 0 to 3, so the selected group occupies 4 to 10, with
	// the source display at 5 and the parameter's name at 10.
	for (int i = 4; i < 11; ++i)
	{
		EXPECT_NE(first.use_disp_ctrl(G::ParamType_SRC), cgi.use_control(i));
	}
	EXPECT_EQ(second.use_disp_ctrl(G::ParamType_SRC), cgi.use_control(5));
}

TEST(GuiMidi, init_refuses_an_editor_without_the_synthesizer_dsp)
{
	JXVarnixGui gui;
	GuiMidi midi;
	// The failing cast must come before init changes the panel, so the map is still empty and the
	// mode still 1 afterwards.
	EXPECT_THROW(midi.init(gui), std::bad_cast);
	EXPECT_TRUE(midi.use_group_map().empty());
	EXPECT_EQ(1, midi.use_sel_mode().get_mode());
}

TEST(MPCSrcCtrlListener, the_menu_lists_the_sources_in_its_order)
{
	MPCSrcCtrlListener listener;
	std::vector<std::string> want { "MIDI Source", "< None >" };
	// Positions in the menu are not source numbers. "Pitch Wheel" is source 20 but stands between
	// sources 4 and 5, after an empty label, so code that maps a choice back to a source cannot
	// count entries.
	for (int s = 0; s <= 4; ++s)
	{
		want.push_back(mppi::MPCMidiSrcType::_long_name_0_arr [s]);
	}
	want.push_back("");
	want.push_back("Pitch Wheel");
	for (int s = 5; s <= 19; ++s)
	{
		want.push_back(mppi::MPCMidiSrcType::_long_name_0_arr [s]);
	}
	EXPECT_EQ(want, MidiPanelRig::labels(listener.use_menu()));
	EXPECT_STREQ("Not connected", MPCSrcCtrlListener::get_src_name(-1));
	// Valid sources run from 0 to 20. The numbers just outside, -1 and 21, both read as not
	// connected.
	EXPECT_STREQ("Not connected", MPCSrcCtrlListener::get_src_name(21));
	EXPECT_STREQ("Pitch Wheel", MPCSrcCtrlListener::get_src_name(20));
}

TEST(MPCSrcCtrlListener, choosing_a_source_sets_it_checks_it_and_names_it)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.init_midi();
	rig.build_midi();
	auto const& entry = *rig.midi().use_group_map().begin();
	G& group = *entry.second;
	auto& listener = dynamic_cast<MPCSrcCtrlListener&>(*group.use_ctrl_listener_ptr(G::ParamType_SRC));
	mppi::NormalizedParamInterface& src_param = h.gui().use_hp_gui_mgr().use_param_ref(GuiMidi::hp_src(entry.first));
	struct Case { char const* label; int src; char const* box; };
	// The last case ends the connection: its label in the menu differs from the text in the box,
	// and the source becomes -1.
	for (Case const& c : {
		Case { "Pitch Wheel", 20, "Pitch Wheel" }, Case { "Channel Pressure", 5, "Channel Pressure" },
		Case { "Key pitch", 0, "Key pitch" }, Case { "< None >", -1, "Not connected" } })
	{
		pengui::MenuItem* const item_ptr = MidiPanelRig::find_item(listener.use_menu(), c.label);
		ASSERT_NE(nullptr, item_ptr) << c.label;
		// Runs the item's action as a click would. One choice has to reach four places, which the
		// checks below take in turn: the check mark, the box, the hidden parameter and the DSP's
		// assignment.
		item_ptr->use_listener()->act();
		EXPECT_EQ(std::vector<std::string> { c.label }, MidiPanelRig::checked(listener.use_menu()));
		EXPECT_STREQ(c.box, disp_tb(group, G::ParamType_SRC).get_text());
		EXPECT_NEAR(double(c.src), src_param.get_val(), 1e-6) << c.label;
		EXPECT_EQ(c.src, rig.mpc().get_param_src(entry.first)) << c.label;
	}
	// A change from elsewhere: the DSP's value comes back as a normalised one.
	listener.change_num_val(double(src_param.normalize_val(20)), 0);
	EXPECT_EQ(std::vector<std::string> { "Pitch Wheel" }, MidiPanelRig::checked(listener.use_menu()));
}

TEST(MPCCurveCtrlListener, only_the_picture_of_the_curve_is_shown)
{
	pengui::PicLayer pic;
	for (int i = 0; i < 26; ++i)
	{
		// The starting opacity is neither 0 nor 1, so a picture that the update passes over would
		// be noticed.
		pic.add_pic(pengui::Picture(), 0.5f);
	}
	// Curves 26 and -1 have no picture. For them the 26 pictures must be hidden, without a step
	// outside the array.
	for (int c : { 0, 12, 25, 26, -1 })
	{
		MPCCurveCtrlListener::update_pic_array(pic, c);
		for (int i = 0; i < 26; ++i)
		{
			EXPECT_EQ((i == c) ? 1.0f : 0.0f, pic.get_alpha(i)) << "curve " << c << " picture " << i;
		}
	}
}

TEST(MPCCurveCtrlListener, the_spin_of_a_group_turns_its_pictures)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.init_midi();
	G& group = *rig.midi().use_group_map().begin()->second;
	auto& pic = dynamic_cast<pengui::PicLayer&>(*group.use_disp_ctrl(G::ParamType_CURVE));
	ASSERT_EQ(26, pic.get_nbr_pic());
	mppi::MCListenerBase& listener = *group.use_ctrl_listener_ptr(G::ParamType_CURVE);
	// The spin's value is the curve number times CURVE_STEP. Going to the last curve and then back
	// to 7 shows that the picture shown before is hidden again in both directions.
	for (int c : { 0, 25, 7 })
	{
		listener.change_num_val(c * GuiMidi::CURVE_STEP, 0);
		for (int i = 0; i < 26; ++i)
		{
			EXPECT_EQ((i == c) ? 1.0f : 0.0f, pic.get_alpha(i)) << "curve " << c << " picture " << i;
		}
	}
}

TEST(MPCPresetCtrlListener, the_preset_menu_names_custom_and_every_preset)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.init_midi();
	rig.build_midi();
	MPCPresetCtrlListener& listener = rig.midi().use_preset_ctrl_listener();
	mppi::MPCPresetConf const& conf = JxvMPCPresetConf::use_preset_conf();
	ASSERT_EQ(conf.count_presets(), listener.get_nbr_presets());
	std::vector<std::string> want { "MIDI Preset", "Custom" };
	for (int i = 0; i < conf.count_presets(); ++i)
	{
		want.push_back(conf.preset_list [i].name);
	}
	EXPECT_EQ(want, MidiPanelRig::labels(listener.use_menu()));
	ASSERT_GE(want.size(), 4u);

	// Entry 0 is the title and entry 1 is "Custom", so entry 3 is the second preset, number 1.
	pengui::MenuItem* const item_ptr = MidiPanelRig::find_item(listener.use_menu(), want [3]);
	ASSERT_NE(nullptr, item_ptr);
	item_ptr->use_listener()->act();
	EXPECT_EQ(std::vector<std::string> { want [3] }, MidiPanelRig::checked(listener.use_menu()));
	EXPECT_EQ(want [3], rig.midi().use_preset_tb().get_text());

	MidiPanelRig::find_item(listener.use_menu(), "Custom")->use_listener()->act();
	EXPECT_EQ(std::vector<std::string> { "Custom" }, MidiPanelRig::checked(listener.use_menu()));
	EXPECT_STREQ("Custom", rig.midi().use_preset_tb().get_text());
}

TEST(MPCPresetTbListener, a_typed_preset_goes_to_the_button_and_a_bad_one_is_replaced)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.init_midi();
	rig.build_midi();
	mppi::NormalizedParamInterface& preset = h.gui().use_hp_gui_mgr().use_param_ref(GuiMidi::HP_PRESET);
	mppi::MPCPresetConf const& conf = JxvMPCPresetConf::use_preset_conf();
	ASSERT_GE(conf.count_presets(), 2);
	pengui::TextBox& tb = rig.midi().use_preset_tb();
	tb.set_text(conf.preset_list [1].name);
	tb.send_custom_event(pengui::TextBox::EVENT_TEXT_ENTERED, nullptr);
	EXPECT_NEAR(1.0, preset.get_val(), 1e-6);
	// The parameter reads 1 in its own units, while the button holds the same preset as a
	// normalised position, hence the conversion.
	EXPECT_NEAR(double(preset.normalize_val(1)), rig.midi().use_preset_btn().get_val(), 1e-6);

	char want [128] = {};
	// Taken after the preset has been set to 1: this is the text that the box must get back when
	// an entry names no preset.
	preset.print_val(want, sizeof(want));
	for (char const* bad : { "", "no such preset", "\t" })
	{
		tb.set_text(bad);
		tb.send_custom_event(pengui::TextBox::EVENT_TEXT_ENTERED, nullptr);
		EXPECT_STREQ(want, tb.get_text()) << bad;
		EXPECT_NEAR(1.0, preset.get_val(), 1e-6) << bad;
	}
}

TEST(MPCSelModeListener, the_mode_is_the_rounded_switch_value)
{
	mppi::MPCSelMode mode;
	MPCSelModeListener listener(mode);
	struct Case { double val; int mode; };
	// The switch can stand between its ends, and the mode changes at the middle: 0.49 rounds to 0
	// and 0.5 to 1. The listener hands the value back as it came, so the switch itself is not
	// moved to an end.
	for (Case const& c : { Case { 0.0, 0 }, Case { 0.49, 0 }, Case { 0.5, 1 }, Case { 1.0, 1 }, Case { 0.2, 0 } })
	{
		EXPECT_EQ(c.val, listener.change_num_val_user(c.val, 0));
		EXPECT_EQ(c.mode, mode.get_mode()) << c.val;
	}
}

// Connects the first n MIDI parameters to the key velocity.
void connect_params(MidiPanelRig& rig, int n)
{
	int done = 0;
	for (auto const& entry : rig.midi().use_group_map())
	{
		if (done++ >= n)
		{
			break;
		}
		rig.mpc().set_param_src(entry.first, mppi::MPCMidiSrcType::SrcType_KEY_VELO);
	}
}

TEST(MPCSelListener, few_used_parameters_make_a_flat_menu_many_the_name_tree)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	// Clears the assignments that the synthesizer starts with, so that the number of used
	// parameters is exactly what connect_params() adds.
	rig.mpc().disconnect_all_params();
	rig.init_midi();
	rig.build_midi();
	ASSERT_GE(rig.midi().use_group_map().size(), 51u);
	MPCSelListener& sel = rig.midi().use_sel_listener();
	EXPECT_EQ(nullptr, sel.use_shown_menu());

	sel.open_menu();
	ASSERT_NE(nullptr, sel.use_shown_menu());
	// With nothing connected, the menu still opens and holds its title alone.
	EXPECT_EQ(std::vector<std::string> { "Used params" }, MidiPanelRig::labels(*sel.use_shown_menu()));

	connect_params(rig, 50);
	sel.open_menu();
	pengui::MenuList& flat = *sel.use_shown_menu();
	// The title and 50 items. Fifty used parameters are the most that still make a flat list.
	ASSERT_EQ(51, flat.get_size());
	EXPECT_STREQ("Used params", flat.use_node(0)->get_label());
	std::string const label = flat.use_node(1)->get_label();
	EXPECT_NE(std::string::npos, label.find("\t[Key velocity]")) << label;
	// The group shown is checked.
	EXPECT_EQ(std::vector<std::string> { label }, MidiPanelRig::checked(flat));

	// Choosing an item selects its group.
	dynamic_cast<pengui::MenuItem&>(*flat.use_node(2)).use_listener()->act();
	// Node 0 is the title and node 1 the first parameter, so node 2 must select the second group
	// of the map.
	EXPECT_EQ(std::next(rig.midi().use_group_map().begin())->second.get(),
	          rig.midi().use_hp_master_mgr().use_current_mgr_ptr());

	connect_params(rig, 51);
	sel.open_menu();
	int nbr = 0;
	bool suffix_flag = false;
	// With 51 used parameters the entries are spread over submenus, so they have to be counted
	// through the tree. The source suffix of the flat list is gone.
	count_items(*sel.use_shown_menu(), nbr, suffix_flag);
	EXPECT_EQ(51, nbr);
	EXPECT_FALSE(suffix_flag);
}

TEST(MPCSelListener, a_name_tree_with_nothing_listed_pops_up_empty)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.mpc().disconnect_all_params();
	rig.init_midi();
	// Free parameters listed as a tree; all of them connected leaves nothing.
	MPCSelListener free_sel(MPCSelListener::Type_FREE);
	free_sel.set_ci(rig.midi().use_sel_btn());
	free_sel.init(rig.mpc(), rig.midi().use_hp_master_mgr());
	connect_params(rig, int(rig.midi().use_group_map().size()));
	free_sel.open_menu();
	ASSERT_NE(nullptr, free_sel.use_shown_menu());
	EXPECT_EQ(0, free_sel.use_shown_menu()->get_size());

	rig.mpc().disconnect_all_params();
	// The list is made anew at each opening: with the connections removed, the same listener now
	// offers a parameter for every group.
	free_sel.open_menu();
	int nbr = 0;
	bool suffix_flag = false;
	count_items(*free_sel.use_shown_menu(), nbr, suffix_flag);
	EXPECT_EQ(int(rig.midi().use_group_map().size()), nbr);
}

TEST(GuiMidi, a_setting_selects_its_own_group_only_in_selection_mode)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.init_midi();
	rig.build_midi();
	auto const& map = rig.midi().use_group_map();
	G* const first_ptr = map.begin()->second.get();
	int const p = std::next(map.begin())->first;
	mppi::HPMasterMgr& master = rig.midi().use_hp_master_mgr();
	basic::SharedPtr<mppi::ParamMidiCmdMod> cmd_sptr = rig.midi().create_cmd_for_mod_param(p);

	// In mode 0 a modulation parameter's command must leave the selection alone. Once the switch
	// below has set mode 1, the same command selects its group, so the mode is looked up when the
	// command runs and not when it is made.
	cmd_sptr->select();
	EXPECT_EQ(first_ptr, master.use_current_mgr_ptr());
	rig.midi().use_sel_mode_ff().set_val_user(1.0, 255);
	EXPECT_EQ(1, rig.midi().use_sel_mode().get_mode());
	cmd_sptr->select();
	EXPECT_EQ(std::next(map.begin())->second.get(), master.use_current_mgr_ptr());
	rig.midi().use_sel_mode_ff().set_val_user(0.0, 255);
	EXPECT_EQ(0, rig.midi().use_sel_mode().get_mode());

	// Main parameters' commands select whatever the mode.
	rig.midi().create_cmd_for_main_param(map.begin()->first)->select();
	EXPECT_EQ(first_ptr, master.use_current_mgr_ptr());
}

TEST(GuiMidi, a_command_for_a_parameter_without_group_acts_on_nothing)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	// Before init no parameter has a group.
	auto before_sptr = rig.midi().create_cmd_for_mod_param(1);
	EXPECT_EQ(nullptr, before_sptr->use_group_mgr());
	before_sptr->select();
	rig.midi().create_cmd_for_main_param(1)->select();

	rig.init_midi();
	rig.build_midi();
	mppi::NumParamMgrInterface2* const cur_ptr = rig.midi().use_hp_master_mgr().use_current_mgr_ptr();
	int no_midi = 0;
	// Finds the lowest number that is no MIDI parameter, a gap or the end of the range, to go with
	// a negative number and one far too high.
	while (rig.mpc().is_param_midi(no_midi))
	{
		++no_midi;
	}
	// Selection mode is turned on first. In mode 0 the modulation command would do nothing in
	// either case, and the missing group would not be tested.
	rig.midi().use_sel_mode_ff().set_val_user(1.0, 255);
	for (int p : { -1, no_midi, 1 << 20 })
	{
		auto mod_sptr = rig.midi().create_cmd_for_mod_param(p);
		auto main_sptr = rig.midi().create_cmd_for_main_param(p);
		EXPECT_EQ(nullptr, mod_sptr->use_group_mgr()) << p;
		EXPECT_EQ(nullptr, main_sptr->use_group_mgr()) << p;
		mod_sptr->select();
		main_sptr->select();
		EXPECT_EQ(cur_ptr, rig.midi().use_hp_master_mgr().use_current_mgr_ptr()) << p;
	}
	EXPECT_EQ(11, h.gui().use_midi_cgi().get_nbr_controls());
}

TEST(GuiMidi, the_sensitivity_box_prints_the_knob_and_takes_typed_values)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	MidiPanelRig rig(h);
	rig.init_midi();
	rig.build_midi();
	auto const& entry = *rig.midi().use_group_map().begin();
	G& group = *entry.second;
	mppi::NormalizedParamInterface& sens = h.gui().use_hp_gui_mgr().use_param_ref(GuiMidi::hp_sens(entry.first));
	// The listener takes a normalised value, so -2.5 is converted first. The expected text comes
	// from the parameter's own print_val(), which lets the check hold whatever the number format
	// is.
	group.use_ctrl_listener_ptr(G::ParamType_SENS)->change_num_val(double(sens.normalize_val(-2.5)), 0);
	char want [128] = {};
	sens.print_val(want, sizeof(want), -2.5);
	EXPECT_STREQ(want, disp_tb(group, G::ParamType_SENS).get_text());
	EXPECT_EQ(pengui::TextFrame::Justification(1), disp_tb(group, G::ParamType_SENS).get_justification());
}

// In a process of its own, which reads the skin as the build draws it.
TEST(GuiMidi, the_panel_draws_as_its_committed_picture)
{
	// In this style the child process runs the test program again from its start instead of
	// continuing from a fork, so it inherits no state from tests that ran earlier.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The child answers through its exit code and its error output, and both must match.
	// std::_Exit() runs no destructors, so the inner braces take down the rig and the harness
	// before the result is reported.
	EXPECT_EXIT({
		std::string err;
		{
			PaneHarness h(true);
			if (!h.is_ready())
			{
				err = "no plug-in";
			}
			else
			{
				MidiPanelRig rig(h);
				// The picture shows the assignments, so they are cleared to keep it independent of
				// those the synthesizer starts with.
				rig.mpc().disconnect_all_params();
				rig.init_midi();
				rig.build_midi();
				h.show_layout();
				h.open();
				// An empty string means the same picture. Otherwise the text says what went wrong
				// and turns into the message and the exit code 1.
				err = h.compare_centre_with_golden("pane_midi");
			}
		}
		std::fprintf(stderr, "%s\n", err.empty() ? "same picture" : err.c_str());
		std::_Exit(err.empty() ? 0 : 1);
	}, ::testing::ExitedWithCode(0), "same picture");
}

}  // namespace
