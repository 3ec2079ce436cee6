/*
 * Tests the pane of a single oscillator, with two of them built into one layout because they share
 * the same area and their parameters lie 116 apart. ItemRig sets up that pair and lists the
 * controls of an item in the order in which they enter the group, so tests can compare whole group
 * contents. From there the tests follow values in both directions: host parameters are set and
 * pushed to the controls with update_param, and controls are turned or dragged to see what reaches
 * the parameters and the automation record. The rest covers what the item displays, namely dimmed
 * pots, the status layers and the shortened sample name.
 */
#include "synth/panels/GuiPaneOscItem.h"

#include "app/synth/support/PaneHarness.h"

#include "synth/engine/JXVarnixBkg.h"

#include "mppi/editor/MetaControlList.h"
#include "sys/FileOp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using pengui::Coord2D;
using plx_test::PaneHarness;

// Both oscillators built into the pane layout, as the oscillator pane does.
struct ItemRig
{
	// Nothing is built if the harness is not ready, and the item pointers then stay null. Tests
	// therefore have to assert is_ready before they touch an item.
	ItemRig()
	{
		if (h.is_ready())
		{
			for (int i = 0; i < 2; ++i)
			{
				item [i] = &h.add_pane<GuiPaneOscItem>();
				item [i]->init(h.gui(), i);
			}
			// Item 0 is built first, which puts its controls before those of item 1 in the group.
			// The expected lists below depend on this.
			item [0]->build(h.layout());
			item [1]->build(h.layout());
			h.show_layout();
		}
	}
	std::vector<pengui::ControlInterface*> group_list()
	{
		std::vector<pengui::ControlInterface*> list;
		for (int k = 0; k < h.group().get_nbr_controls(); ++k)
		{
			list.push_back(h.group().use_control(k));
		}
		return list;
	}
	// Controls present at both levels, in group order. Entries 0 to 3 are knobs, entries 4 and 5
	// are the status picture and the sample name; the coordinate test skips those two by position,
	// so keep them there.
	std::vector<pengui::ControlInterface*> always(int i)
	{
		GuiPaneOscItem& it = *item [i];
		return { &it.use_slave_coarse()._ctrl, &it.use_slave_fine()._ctrl, &it.use_master_coarse()._ctrl,
		         &it.use_master_fine()._ctrl, &it.use_status(), &it.use_sample_name() };
	}
	// The seven controls that join the group at the expert level, in the order in which they are
	// appended. The loop control is left out because it never becomes visible.
	std::vector<pengui::ControlInterface*> expert(int i)
	{
		GuiPaneOscItem& it = *item [i];
		return { &it.use_sync_speed()._ctrl, &it.use_sync_pos()._ctrl, &it.use_pitch_link()._ctrl,
		         &it.use_speed_link()._ctrl, &it.use_auto_gain()._ctrl, &it.use_pbk_mode()._ctrl,
		         &it.use_sync_style()._ctrl };
	}

	PaneHarness h;
	GuiPaneOscItem* item [2] = {};
};

// Takes the first list by value and returns it extended, so calls can be nested and the lists
// passed in stay unchanged.
template <class T>
std::vector<T> cat(std::vector<T> a, std::vector<T> const& b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

TEST(GuiPaneOscItem, each_control_is_bound_to_its_oscillators_block)
{
	ItemRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	mppi::MetaControlList& mcl = rig.h.gui().use_mcl();
	for (int i = 0; i < 2; ++i)
	{
		GuiPaneOscItem& it = *rig.item [i];
		// A block is 116 parameters long and the first one starts at 1. Eight modulated knobs take
		// 14 each, up to offset 111, and four single parameters follow at 112 to 115. The loop of
		// item 1 is therefore 116 + 1 + 115 = 232.
		int const b = 116 * i;
		struct Bound { int offset; pengui::ControlInterface* ctrl_ptr; };
		for (Bound const& c : {
			Bound { 0, &it.use_master_coarse()._ctrl }, Bound { 14, &it.use_master_fine()._ctrl },
			Bound { 28, &it.use_slave_coarse()._ctrl }, Bound { 42, &it.use_slave_fine()._ctrl },
			Bound { 56, &it.use_sync_pos()._ctrl }, Bound { 70, &it.use_sync_speed()._ctrl },
			Bound { 84, &it.use_pitch_link()._ctrl }, Bound { 98, &it.use_speed_link()._ctrl },
			Bound { 112, &it.use_auto_gain()._ctrl }, Bound { 113, &it.use_sync_style()._ctrl },
			Bound { 114, &it.use_pbk_mode()._ctrl }, Bound { 115, &it.use_loop()._ctrl } })
		{
			EXPECT_EQ(c.ctrl_ptr, mcl [size_t(b + 1 + c.offset)].use_control()) << i << " " << c.offset;
		}
	}
	EXPECT_EQ(117, rig.item [1]->use_master_coarse()._index);
	EXPECT_EQ(145, rig.item [1]->use_slave_coarse()._index);
	EXPECT_EQ(229, rig.item [1]->use_auto_gain()._index);
	EXPECT_EQ(230, rig.item [1]->use_sync_style()._index);
	EXPECT_EQ(231, rig.item [1]->use_pbk_mode()._index);
	EXPECT_EQ(232, rig.item [1]->use_loop()._index);
}

TEST(GuiPaneOscItem, the_expert_controls_join_the_group_above_the_others_in_order)
{
	ItemRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	EXPECT_EQ(cat(rig.always(0), rig.always(1)), rig.group_list());
	rig.item [0]->set_ui_level_expert(true);
	EXPECT_EQ(cat(cat(rig.always(0), rig.always(1)), rig.expert(0)), rig.group_list());
	rig.item [1]->set_ui_level_expert(true);
	EXPECT_EQ(cat(cat(cat(rig.always(0), rig.always(1)), rig.expert(0)), rig.expert(1)), rig.group_list());
	// Item 0 goes back to basic while item 1 stays at expert. Its seven controls lie in the middle
	// of the group by now, so removing them must not disturb those of item 1 behind them.
	rig.item [0]->set_ui_level_expert(false);
	EXPECT_EQ(cat(cat(rig.always(0), rig.always(1)), rig.expert(1)), rig.group_list());
	// The loop follows its parameter unseen.
	std::vector<pengui::ControlInterface*> const list = rig.group_list();
	EXPECT_EQ(list.end(), std::find(list.begin(), list.end(), &rig.item [0]->use_loop()._ctrl));
	// Parameter 116 is the loop of item 0, offset 115. update_param carries the new parameter
	// value over to the control, although that control is in no group.
	rig.h.param(116).set_norm_val(1.0f);
	rig.h.gui().use_mcl() [116].update_param();
	EXPECT_EQ(1.0, rig.item [0]->use_loop()._ctrl.get_val());
}

TEST(GuiPaneOscItem, item_one_lies_on_item_zero_but_for_the_sample_displays)
{
	ItemRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	GuiPaneOscItem& a = *rig.item [0];
	GuiPaneOscItem& b = *rig.item [1];
	EXPECT_EQ(Coord2D(67, 134), a.use_sample_name().get_rel_coord());
	EXPECT_EQ(Coord2D(67, 138), b.use_sample_name().get_rel_coord());
	EXPECT_EQ(Coord2D(41, 125), a.use_status().get_rel_coord());
	EXPECT_EQ(Coord2D(34, 138), b.use_status().get_rel_coord());
	// The expert level is never switched on in this test; build alone already gives the expert
	// controls their positions.
	std::vector<pengui::ControlInterface*> const ea = cat(rig.always(0), rig.expert(0));
	std::vector<pengui::ControlInterface*> const eb = cat(rig.always(1), rig.expert(1));
	for (size_t k = 0; k < 4; ++k)
	{
		EXPECT_EQ(ea [k]->get_rel_coord(), eb [k]->get_rel_coord()) << k;
	}
	// Entries 4 and 5 are passed over, as the status and the sample name are the ones that differ
	// between the items.
	for (size_t k = 6; k < ea.size(); ++k)
	{
		EXPECT_EQ(ea [k]->get_rel_coord(), eb [k]->get_rel_coord()) << k;
	}
	EXPECT_EQ(Coord2D(161, 80), a.use_master_coarse()._ctrl.get_rel_coord());
	EXPECT_EQ(Coord2D(319, 32), a.use_speed_link()._ctrl.get_rel_coord());
}

TEST(GuiPaneOscItem, both_coarse_knobs_snap_to_the_73_semitones)
{
	ItemRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	GuiPaneOscItem& it = *rig.item [1];
	it.build_coarse_tune_notch_list();
	std::vector<double> const& list = it.use_coarse_notch_list();
	ASSERT_EQ(73u, list.size());
	// Parameter 117 is the master coarse knob of item 1, so its range of -36 to 36 gives the
	// expected ends of the list.
	mppi::NormalizedParamInterface& p = rig.h.param(117);
	EXPECT_DOUBLE_EQ(double(p.normalize_val(-36)), list.front());
	EXPECT_DOUBLE_EQ(double(p.normalize_val(36)), list.back());
	EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

// "Normal" dims the slave transposition, sync and link pots; "Sync" none.
TEST(GuiPaneOscItem, the_playback_mode_flip_flop_dims_the_sync_pots)
{
	ItemRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	GuiPaneOscItem& it = *rig.item [0];
	EXPECT_EQ(0u, it.use_ctrl_mgr().get_mask());
	it.use_pbk_mode()._ctrl.set_val_user(0.0, 200);
	// 243 is 128 + 64 + 32 + 16 + 2 + 1: six bits for the six dimmed pots, with bits 2 and 3
	// clear. The other item keeps its own mask and must still read 0.
	EXPECT_EQ(243u, it.use_ctrl_mgr().get_mask());
	EXPECT_EQ(0u, rig.item [1]->use_ctrl_mgr().get_mask());
	it.use_pbk_mode()._ctrl.set_val_user(1.0, 200);
	EXPECT_EQ(0u, it.use_ctrl_mgr().get_mask());
	// A host change of the mode dims as well.
	rig.h.param(231).set_norm_val(0.0f);
	// 231 is the playback mode of item 1, offset 114 in its block. The dimming has to hang on the
	// control's value, not on the user's action, for this path to work.
	rig.h.gui().use_mcl() [231].update_param();
	EXPECT_EQ(243u, rig.item [1]->use_ctrl_mgr().get_mask());
}

TEST(GuiPaneOscItem, the_status_picture_shows_one_layer_per_status)
{
	ItemRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	pengui::PicLayer& status = rig.item [1]->use_status();
	ASSERT_EQ(4, status.get_nbr_pic());
	// The statuses 0 to 3 select the layer of the same number. The outsiders come last on purpose:
	// -1 follows 3, so layer 3 must be switched off again and not just left alone.
	for (int s : { 0, 1, 2, 3, -1, 4 })
	{
		rig.item [1]->set_osc_status(SplStatus(s));
		for (int k = 0; k < 4; ++k)
		{
			EXPECT_EQ((k == s) ? 1.0f : 0.0f, status.get_alpha(k)) << s << " " << k;
		}
	}
}

// Binding to a parameter the editor does not have leaves the triple as it was.
TEST(GuiPaneOscItem, a_binding_outside_the_parameters_binds_nothing)
{
	PaneHarness h;
	ASSERT_TRUE(h.is_ready());
	JxvKnobBundle b;
	// The first index below the range, the first one above it and one far beyond. A single bundle
	// serves for all three, since a refused binding must leave it in its initial state.
	for (int index : { -1, h.gui().get_nbr_param(), 100000 })
	{
		h.gui().set_main_mgr_mod(b._mgr, b._listener, index);
		h.gui().setup_main_param(b._mgr, b._listener, index);
		EXPECT_EQ(-1, b._mgr.get_index()) << index;
		EXPECT_EQ(-1, b._listener.get_param_index()) << index;
		EXPECT_EQ(nullptr, b._mgr.use_ctrl_listener()) << index;
	}
}

TEST(GuiPaneOscItem, the_sample_name_shows_the_path_from_its_sample_folder)
{
	ItemRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	auto* bkg_ptr = dynamic_cast<JXVarnixBkg*>(rig.h.gui().get_dsp()->get_bkg());
	ASSERT_NE(bkg_ptr, nullptr);
	auto port = [] (std::string const& p) { return sys::FileOp::conv_path_sys_to_port(p); };
	// The three folders are set after the items were built, so the display has to pick them up
	// later. One is given with a closing slash and two without; both spellings must match.
	bkg_ptr->set_preset_path(Constants::PresetDirLookup_PRESET, port("/banks/mine/").c_str());
	bkg_ptr->set_preset_path(Constants::PresetDirLookup_PLUGIN, port("/plug/samples").c_str());
	bkg_ptr->set_preset_path(Constants::PresetDirLookup_USER, port("/home/u/Samples").c_str());
	GuiPaneOscItem& it = *rig.item [0];
	struct Case { char const* path; char const* shown; };
	// A file directly in a known folder is shown with the tag of that folder, or with its bare
	// name for the plug-in folder. The preset folder matches regardless of case. A file one level
	// deeper, as in Samples/sub, does not match and keeps its full path.
	for (Case const& c : {
		Case { "/banks/mine/pad.wav", "[PRESET]/pad.wav" },
		Case { "/BANKS/Mine/pad.wav", "[PRESET]/pad.wav" },
		Case { "/plug/samples/bass.wav", "bass.wav" },
		Case { "/home/u/Samples/lead.wav", "[USER_DEF]/lead.wav" },
		Case { "/home/u/Samples/sub/lead.wav", "/home/u/Samples/sub/lead.wav" },
		Case { "/x/y.wav", "/x/y.wav" },
		Case { "y.wav", "y.wav" } })
	{
		it.set_osc_sample_filename(port(c.path).c_str());
		EXPECT_STREQ(c.shown, it.use_sample_name().get_text()) << c.path;
	}
	it.set_osc_sample_filename(port("/a/very/long/folder/name/that/goes/on/and/on/sample.wav").c_str());
	// The path has 55 characters and must be cut to at most 30. The 28 characters of the subfolder
	// case above still fit, which is why that one appears whole.
	EXPECT_LE(std::string(it.use_sample_name().get_text()).size(), 30u);
	// A null name is valid input and brings back the placeholder text.
	it.set_osc_sample_filename(nullptr);
	EXPECT_STREQ("<No selected sample>", it.use_sample_name().get_text());
}

// A drag up on a knob, as the window reports it, reaches the host through
// the adapter; with the right button the other oscillator's knob follows.
// Item 1's controls lie exactly on item 0's and a press reaches every
// control under it, so item 1 leaves the group here: the pane was never
// shown, and its two items would answer one drag together.
TEST(GuiPaneOscItem, a_drag_on_a_knob_is_automated_and_a_right_drag_mirrors_it)
{
	ItemRig rig;
	ASSERT_TRUE(rig.h.is_ready());
	for (pengui::ControlInterface* ctrl_ptr : rig.always(1))
	{
		// Removing the basic controls is enough, because the expert ones join the group only after
		// set_ui_level_expert.
		rig.h.group().erase(*ctrl_ptr);
	}
	rig.h.open();
	GuiPaneOscItem& a = *rig.item [0];
	double const before = rig.h.param(1).get_norm_val();
	double const other = rig.h.param(117).get_norm_val();
	// The automation record is static and shared by all harnesses, so it is emptied before each
	// drag; otherwise older entries would enter the checks below.
	PaneHarness::automation().clear();
	rig.h.drag(PaneHarness::hit_point(a.use_master_coarse()._ctrl), -20);
	double const after = rig.h.param(1).get_norm_val();
	EXPECT_GT(after, before);
	ASSERT_FALSE(PaneHarness::automation().empty());
	for (PaneHarness::Automation const& m : PaneHarness::automation())
	{
		EXPECT_EQ(1, m._index);
	}
	EXPECT_FLOAT_EQ(float(after), PaneHarness::automation().back()._val);
	// With the default button the other oscillator's master coarse, 117, must not move at all,
	// hence the exact comparison.
	EXPECT_EQ(other, rig.h.param(117).get_norm_val());

	PaneHarness::automation().clear();
	rig.h.drag(PaneHarness::hit_point(a.use_master_fine()._ctrl), -20, 3);
	EXPECT_NE(0.5f, rig.h.param(15).get_norm_val());
	// 15 and 131 are the master fine knobs of the two items, 1 + 14 and 117 + 14. The mirrored
	// knob has to end at the same value, not just move in the same direction.
	EXPECT_NEAR(rig.h.param(15).get_norm_val(), rig.h.param(131).get_norm_val(), 1e-6);
	bool own = false;
	bool mirror = false;
	for (PaneHarness::Automation const& m : PaneHarness::automation())
	{
		// The entries of the two parameters may come in any order and number; what counts is that
		// the host hears of both.
		own = own || m._index == 15;
		mirror = mirror || m._index == 131;
	}
	EXPECT_TRUE(own);
	EXPECT_TRUE(mirror);
}

}  // namespace
