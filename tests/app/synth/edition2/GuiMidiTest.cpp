// The second edition's MIDI mapping panel: its value table against the
// first edition's, the kinds, skins and colours of a group's controls and
// of the fixed ones, a typed sensitivity, and the panel as drawn.
#include "synth/panels/GuiMidi.h"
#include "synth/edition2/GuiMidi.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "support/PaneHarness.h"

#include "mppi/hidden/HPMetaControlList.h"
#include "mppi/editor/MCGroupMgr.h"
#include "mppi/editor/MCParamTbListener.h"
#include "mppi/midi/MPCMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/midi/ParamMidiCmdMod.h"
#include "pengui/Fader.h"
#include "pengui/PicLayer.h"
#include "pengui/PushButton.h"
#include "pengui/Spin.h"
#include "pengui/TextBox.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using pengui::Coord2D;
using plx_test::edition2::PaneHarness;
using Midi = edition2::GuiMidi;
using Midi1 = ::GuiMidi;
using G = mppi::MCGroupMgr;

// Typed long like the row fields, so the value table and the font colour check of each box compare
// it without a conversion.
constexpr long TEXT = 0x101808;

// One row holds a value as the panel has it, as it is expected, and as the first edition has it.
// All go through long so that positions, colours and justification enumerators fit one table.
struct ValueRow
{
	char const* name;
	long got;
	long want;
	long first;
};

TEST(Edition2GuiMidiValues, ThePanelHasItsOwnValueTable)
{
	// Only values that differ between the editions can be rows, since each must also be unequal to
	// its first edition counterpart. A value both share belongs with the checks after the loop.
	ValueRow const row_arr [] = {
		{ "NAME_TB_X", Midi::NAME_TB_X, 54, Midi1::NAME_TB_X },
		{ "NAME_TB_W", Midi::NAME_TB_W, 242, Midi1::NAME_TB_W },
		{ "SRC_CTRL_X", Midi::SRC_CTRL_X, 49, Midi1::SRC_CTRL_X },
		{ "SRC_TB_Y", Midi::SRC_TB_Y, 27, Midi1::SRC_TB_Y },
		{ "SRC_TB_W", Midi::SRC_TB_W, 106, Midi1::SRC_TB_W },
		{ "SENS_CTRL_X", Midi::SENS_CTRL_X, 298, Midi1::SENS_CTRL_X },
		{ "SENS_TB_X", Midi::SENS_TB_X, 257, Midi1::SENS_TB_X },
		{ "SENS_TB_W", Midi::SENS_TB_W, 32, Midi1::SENS_TB_W },
		{ "CURVE_CTRL_X", Midi::CURVE_CTRL_X, 188, Midi1::CURVE_CTRL_X },
		{ "CURVE_DISP_X", Midi::CURVE_DISP_X, 195, Midi1::CURVE_DISP_X },
		{ "PRESET_CTRL_X", Midi::PRESET_CTRL_X, 319, Midi1::PRESET_CTRL_X },
		{ "PRESET_TB_X", Midi::PRESET_TB_X, 343, Midi1::PRESET_TB_X },
		{ "PRESET_TB_W", Midi::PRESET_TB_W, 130, Midi1::PRESET_TB_W },
		{ "SEL_USED_CTRL_X", Midi::SEL_USED_CTRL_X, 293, Midi1::SEL_USED_CTRL_X },
		{ "SEL_MODE_CTRL_Y", Midi::SEL_MODE_CTRL_Y, 9, Midi1::SEL_MODE_CTRL_Y },
		{ "TB_COLOR", Midi::TB_COLOR, TEXT, Midi1::TB_COLOR },
		{ "PRESET_TB_COLOR", Midi::PRESET_TB_COLOR, TEXT, Midi1::PRESET_TB_COLOR },
		{ "sensitivity justification", Midi::_look._sens_tb_just, pengui::TextFrame::Justification_LEFT,
		  Midi1::_look._sens_tb_just },
	};
	for (ValueRow const& r : row_arr)
	{
		EXPECT_EQ(r.want, r.got) << r.name;
		// Catches a name that still resolves to the first edition's value, even if the expected
		// number were changed to match it.
		EXPECT_NE(r.first, r.got) << r.name;
	}
	// Shared: the rows' heights and the preset box's.
	EXPECT_EQ(Midi1::SENS_TB_H, Midi::SENS_TB_H);
	EXPECT_EQ(Midi1::PRESET_TB_H, Midi::PRESET_TB_H);
}

// The panel built, its group hung in the centre pane. The harness has
// initialised it.
struct MidiRig
{
	// Declared first and so destroyed last: the panel pointer refers into its gui, and the
	// destructor body still needs both.
	PaneHarness h;
	Midi* midi_ptr = nullptr;
	// Stays -1 unless build() ran, so a 0 can only come from the panel itself.
	int build_ret = -1;

	explicit MidiRig(bool no_source_flag = false)
	{
		if (!h.is_ready())
		{
			// Leaves the panel pointer null, which the destructor tests. A test has to assert
			// is_ready() before it uses anything else of the rig.
			return;
		}
		midi_ptr = &h.gui().use_gui_midi();
		if (no_source_flag)
		{
			// Done before build(), so the panel is built when the parameters have already lost
			// their MIDI sources. The reference cast throws if the DSP part is of another class.
			dynamic_cast<JXVarnixDsp&>(*h.gui().get_dsp()).use_mpc_mgr().disconnect_all_params();
		}
		h.group().push_back(midi_ptr->use_cgi());
		build_ret = midi_ptr->build();
	}
	~MidiRig()
	{
		if (midi_ptr != nullptr)
		{
			// Undoes the push_back of the constructor while the harness is still alive, then
			// clears the father so that the panel's group keeps no pointer to the centre pane.
			h.group().erase(midi_ptr->use_cgi());
			midi_ptr->use_cgi().set_father(nullptr);
		}
	}
	// Needs a built panel with at least one group, as begin() of an empty map must not be
	// dereferenced.
	G& first_group() { return *midi_ptr->use_group_map().begin()->second; }
};

TEST(Edition2GuiMidi, AGroupsControlsHaveThisEditionsKindsSkinsAndColours)
{
	MidiRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	ASSERT_EQ(0, rig.build_ret);
	ASSERT_FALSE(rig.midi_ptr->use_group_map().empty());
	edition2::JxvGuiCtrlSetup& skin = rig.h.gui().use_ctrl_setup();
	// These loose controls only receive a skin. Comparing their boxes with the panel's shows which
	// skin was applied without writing picture sizes into the test.
	pengui::PushButton pb_106;
	skin.setup_pb_106(pb_106);
	pengui::Fader fd_32;
	skin.setup_fd_32(fd_32);
	pengui::Spin sp_07;
	skin.setup_sp_07(sp_07);

	G& group = rig.first_group();
	// A pointer cast gives null for another class, so the null assertions below are the check of
	// each control's kind and must come before the first dereference.
	auto* const src_ptr = dynamic_cast<pengui::PushButton*>(group.use_ctrl_listener_ptr(G::ParamType_SRC)->use_ci());
	auto* const sens_ptr = dynamic_cast<pengui::Fader*>(group.use_ctrl_listener_ptr(G::ParamType_SENS)->use_ci());
	auto* const curve_ptr = dynamic_cast<pengui::Spin*>(group.use_ctrl_listener_ptr(G::ParamType_CURVE)->use_ci());
	auto* const curve_pic_ptr = dynamic_cast<pengui::PicLayer*>(group.use_disp_ctrl(G::ParamType_CURVE));
	ASSERT_NE(nullptr, src_ptr);
	ASSERT_NE(nullptr, sens_ptr);
	ASSERT_NE(nullptr, curve_ptr);
	ASSERT_NE(nullptr, curve_pic_ptr);
	EXPECT_EQ(Coord2D(49, 38), src_ptr->get_rel_coord());
	EXPECT_EQ(pb_106.get_box(), src_ptr->get_box());
	EXPECT_EQ(Coord2D(298, 26), sens_ptr->get_rel_coord());
	EXPECT_EQ(fd_32.get_box(), sens_ptr->get_box());
	EXPECT_EQ(Coord2D(188, 47), curve_ptr->get_rel_coord());
	EXPECT_EQ(sp_07.get_box(), curve_ptr->get_box());
	EXPECT_EQ(Coord2D(195, 23), curve_pic_ptr->get_rel_coord());
	// One picture for each curve, numbered 0 to 25, which is the range the curve test walks
	// through.
	EXPECT_EQ(26, curve_pic_ptr->get_nbr_pic());

	struct Box { char const* name; pengui::ControlInterface* ctrl_ptr; Coord2D pos; Coord2D size; };
	// The name box is found by its place: index 10 is the last of the eleven controls counted
	// below, so a change in the order in which controls are added breaks that row.
	Box const box_arr [] = {
		{ "source", group.use_disp_ctrl(G::ParamType_SRC), Coord2D(54, 27), Coord2D(106, 15) },
		{ "sensitivity", group.use_disp_ctrl(G::ParamType_SENS), Coord2D(257, 41), Coord2D(32, 15) },
		{ "name", rig.midi_ptr->use_cgi().use_control(10), Coord2D(54, 5), Coord2D(242, 15) },
		{ "preset", &rig.midi_ptr->use_preset_tb(), Coord2D(343, 40), Coord2D(130, 13) },
	};
	for (Box const& b : box_arr)
	{
		auto* const tb_ptr = dynamic_cast<pengui::TextBox*>(b.ctrl_ptr);
		ASSERT_NE(nullptr, tb_ptr) << b.name;
		EXPECT_EQ(b.pos, tb_ptr->get_rel_coord()) << b.name;
		EXPECT_EQ(b.size, tb_ptr->get_frame_size()) << b.name;
		EXPECT_EQ(TEXT, tb_ptr->get_font_color()) << b.name;
		EXPECT_EQ(pengui::TextFrame::Justification_LEFT, tb_ptr->get_justification()) << b.name;
	}
	// Both buttons share one skin.
	EXPECT_EQ(Coord2D(319, 37), rig.midi_ptr->use_preset_btn().get_rel_coord());
	EXPECT_EQ(Coord2D(293, 4), rig.midi_ptr->use_sel_btn().get_rel_coord());
	EXPECT_EQ(pb_106.get_box(), rig.midi_ptr->use_preset_btn().get_box());
	EXPECT_EQ(pb_106.get_box(), rig.midi_ptr->use_sel_btn().get_box());
	EXPECT_EQ(Coord2D(318, 9), rig.midi_ptr->use_sel_mode_ff().get_rel_coord());
	// Four fixed controls and the first group's seven.
	EXPECT_EQ(11, rig.midi_ptr->use_cgi().get_nbr_controls());
	// The first group is current straight after build(). The selection mode test starts from this
	// state.
	EXPECT_EQ(&group, rig.midi_ptr->use_hp_master_mgr().use_current_mgr_ptr());
}

// A one-curve step of the spin turns the curve picture by one.
TEST(Edition2GuiMidi, TheCurveSpinStepsOneCurve)
{
	MidiRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	G& group = rig.first_group();
	auto& pic = dynamic_cast<pengui::PicLayer&>(*group.use_disp_ctrl(G::ParamType_CURVE));
	// The first curve, its neighbour and the last of the 26, so an error in the step size shows at
	// the far end: 25 steps must still land on picture 25.
	for (int c : { 0, 1, 25 })
	{
		group.use_ctrl_listener_ptr(G::ParamType_CURVE)->use_ci()->set_val_user(c * Midi::CURVE_STEP, 200);
		for (int k = 0; k < 26; ++k)
		{
			// Exactly one picture may be opaque; checking all 26 also catches an earlier curve
			// left visible by the previous turn of the loop.
			EXPECT_EQ((k == c) ? 1.0f : 0.0f, pic.get_alpha(k)) << c << " " << k;
		}
	}
}

// Typed into the sensitivity box: a value that scans moves the fader and
// the hidden parameter; one that does not leaves both and shows the
// current value again.
TEST(Edition2GuiMidi, ATypedSensitivityThatDoesNotScanRestoresItsBox)
{
	MidiRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	auto const& entry = *rig.midi_ptr->use_group_map().begin();
	G& group = *entry.second;
	// The key of the map entry, not its position, leads to the hidden parameter that belongs to
	// this group.
	mppi::NormalizedParamInterface& sens = rig.h.gui().use_hp_gui_mgr().use_param_ref(Midi::hp_sens(entry.first));
	auto& tb = dynamic_cast<pengui::TextBox&>(*group.use_disp_ctrl(G::ParamType_SENS));
	auto* const tb_listener_ptr = dynamic_cast<mppi::MCParamTbListener*>(tb.get_listener());
	ASSERT_NE(nullptr, tb_listener_ptr);
	char want [128] = {};

	tb.set_text("+150.00");
	// Setting the text does not stand for the end of typing, so the event is sent by hand. The box
	// reads percent: "+150.00" becomes 150 / 100 = 1.5 in the parameter's natural range.
	tb_listener_ptr->send_custom_event(mppi::MCParamTbListener::EVENT_TEXT_FINISHED, nullptr);
	EXPECT_NEAR(1.5, sens.denormalize_val(sens.get_norm_val()), 1e-3);
	EXPECT_NEAR(double(sens.get_norm_val()), group.use_ctrl_listener_ptr(G::ParamType_SENS)->use_ci()->get_val(), 1e-6);
	// The expected text comes from the parameter's own formatting of 1.5, so the test does not
	// depend on the number of digits or the sign shown.
	sens.print_val(want, sizeof(want), 1.5);
	EXPECT_STREQ(want, tb.get_text());

	// A word, nothing at all, and signs without digits. The 1.5 entered above is the state each of
	// them must leave alone.
	for (char const* bad : { "loud", "", "+-" })
	{
		tb.set_text(bad);
		tb_listener_ptr->send_custom_event(mppi::MCParamTbListener::EVENT_TEXT_FINISHED, nullptr);
		EXPECT_STREQ(want, tb.get_text()) << '"' << bad << '"';
		EXPECT_NEAR(1.5, sens.denormalize_val(sens.get_norm_val()), 1e-3) << '"' << bad << '"';
	}
}

// The LFO and envelope settings' commands select their own group only in
// selection mode; one for an index without group acts on nothing.
TEST(Edition2GuiMidi, CommandsOfTheModulationSettingsFollowTheSelectionMode)
{
	MidiRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	Midi& midi = *rig.midi_ptr;
	auto const& map = midi.use_group_map();
	ASSERT_GE(map.size(), 2u);
	// The second group's key: as the first group is already current, only selecting another one
	// can be observed.
	int const p = std::next(map.begin())->first;
	mppi::NumParamMgrInterface2* const first_ptr = midi.use_hp_master_mgr().use_current_mgr_ptr();
	auto cmd_sptr = midi.create_cmd_for_mod_param(p);
	cmd_sptr->select();
	EXPECT_EQ(first_ptr, midi.use_hp_master_mgr().use_current_mgr_ptr());
	midi.use_sel_mode_ff().set_val_user(1.0, 255);
	cmd_sptr->select();
	EXPECT_EQ(std::next(map.begin())->second.get(), midi.use_hp_master_mgr().use_current_mgr_ptr());
	// An index without group still yields a command object, whose group is null. Selection mode is
	// on here, so the unchanged second group shows that select() copes with the null.
	auto none_sptr = midi.create_cmd_for_mod_param(-1);
	EXPECT_EQ(nullptr, none_sptr->use_group_mgr());
	none_sptr->select();
	EXPECT_EQ(std::next(map.begin())->second.get(), midi.use_hp_master_mgr().use_current_mgr_ptr());
	// Changing group swaps the seven group controls instead of adding to them: 4 fixed + 7 = 11,
	// as after build().
	EXPECT_EQ(11, midi.use_cgi().get_nbr_controls());
}

TEST(Edition2GuiMidiHarness, ThePanelDrawsAsItsCommittedPicture)
{
	plx_test::expect_in_own_process([] () -> std::string {
		// With the sources disconnected, the picture does not depend on MIDI assignments.
		MidiRig rig(true);
		if (!rig.h.is_ready())
		{
			return "no plug-in";
		}
		rig.h.show_layout();
		rig.h.open();
		return rig.h.compare_centre_with_golden("midi");
	});
}

}  // namespace
