/*
 * Exercises the Varnix panel in the complete editor: notch tables, layout, settings menu, knobs
 * with their text boxes, and the listeners that pass knob changes on to a keyboard. VarnixFixture
 * gives short access to the panel, the hidden parameters and the DSP. Most checks go round in a
 * circle: a knob, a typed text or a menu choice must reach the parameter, and a parameter changed
 * through set_hidden must come back to the knob, box or check mark. Hidden parameters appear by
 * number: 2 mode, 3 channel, 4 offset, 5 sensitivity, 6 time. KbdSpy stands in for the keyboard
 * and records what the two listeners send.
 */
#include "app/synth/support/GuiRootFixture.h"

#include "synth/panels/GuiKeyboardInterface.h"
#include "synth/panels/GuiVarnix.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/panels/VarnixModeAdtListener.h"
#include "synth/panels/VarnixOffsetAdtListener.h"

#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuListenerInterface.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using plx_test::GuiRootFixture;

struct VarnixFixture
{
	// Has to stay the first member: the references below are initialized from it in order of
	// declaration.
	GuiRootFixture f;
	GuiVarnix& panel = f.gui->use_gui_varnix();
	JxvHPGuiMgr& hp = f.gui->use_hp_gui_mgr();
	JXVarnixDsp& dsp = *f.dsp_f.dsp;

	mppi::NormalizedParamInterface& param(int index) { return hp.use_param_ref(index); }
	// A change from elsewhere (a preset, the DSP side) on the editor's thread.
	void set_hidden(int index, float norm) { f.gui->use_hp_gui_cmd().set_param(index, norm); }
	// Filling the box does not count as input by itself. The event that follows is what tells the
	// listener that the text is to be parsed.
	void type(pengui::TextBox& box, char const* txt)
	{
		box.set_text(txt);
		box.send_custom_event(mppi::VarnixListenerTb::EVENT_TEXT_ENTERED, nullptr);
	}
};

// Index of the one checked item of a list, -1 for none, -2 for several.
int checked_node(pengui::MenuList& list)
{
	int found = -1;
	for (int i = 0; i < list.get_size(); ++i)
	{
		auto* item_ptr = dynamic_cast<pengui::MenuItem*>(list.use_node(i));
		if (item_ptr != nullptr && item_ptr->is_checked())
		{
			// The first checked item sets the index, a second one turns it into -2, and further
			// ones leave it there. Nodes that are not menu items, such as submenus, are passed
			// over.
			found = (found == -1) ? i : -2;
		}
	}
	return found;
}

// Runs the listener of an item directly, without opening the menu. A failed ASSERT leaves this
// function and not the calling test, which then goes on to its own checks.
void choose(pengui::MenuList& list, int i)
{
	auto* item_ptr = dynamic_cast<pengui::MenuItem*>(list.use_node(i));
	ASSERT_NE(nullptr, item_ptr);
	ASSERT_NE(nullptr, item_ptr->use_listener());
	item_ptr->use_listener()->act();
}

TEST(GuiVarnixNotches, mode_offset_and_morph_time_tables)
{
	VarnixFixture v;
	std::vector<double> const& mode = v.panel.use_mode_notches();
	ASSERT_EQ(7u, mode.size());
	for (int m = 0; m < 7; ++m)
	{
		// Seven modes divide the range into six steps, so mode 3 lies at 0.5.
		EXPECT_NEAR(m / 6.0, mode [size_t(m)], 1e-7) << m;
	}
	std::vector<double> const& offset = v.panel.use_offset_notches();
	ASSERT_EQ(11u, offset.size());
	for (int o = -1; o <= 9; ++o)
	{
		// The offsets run from -1 to 9, which shifts the table by one: offset -1 is entry 0 at
		// 0.0, and offset 3 is entry 4 at 0.4.
		EXPECT_NEAR((o + 1) / 10.0, offset [size_t(o + 1)], 1e-7) << o;
	}
	double const* t = GuiVarnix::_morph_time_notch_list;
	ASSERT_EQ(36, GuiVarnix::NBR_MORPH_TIME_NOTCHES);
	EXPECT_EQ(0.0, t [0]);
	EXPECT_EQ(1.0 / 128, t [3]);
	EXPECT_EQ(0.010869565217391304, t [4]);
	EXPECT_EQ(3.0 / 8, t [14]);
	EXPECT_EQ(1.0, t [18]);
	EXPECT_EQ(256.0, t [35]);
	for (int i = 1; i < 36; ++i)
	{
		// The comparison is strict, so the table may hold neither a step back nor a duplicate.
		EXPECT_LT(t [i - 1], t [i]) << i;
	}
	EXPECT_EQ(36u, v.panel.use_time_listener().use_notch_pos().size());
}

TEST(GuiVarnixBuild, controls_in_the_panel_group)
{
	VarnixFixture v;
	pengui::CtrlGroupItem& group = v.f.gui->use_gui_layout().use_cgi(2);
	struct Case { pengui::ControlInterface* ctrl_ptr; int x; int y; bool shown; };
	for (Case const& c : { Case { &v.panel.use_ctrl_mode(), 759, 84, true },
	                       Case { &v.panel.use_ctrl_offset(), 764, 34, true },
	                       Case { &v.panel.use_ctrl_time(), 813, 95, true },
	                       Case { &v.panel.use_chn_holder(), 0, 0, true },
	                       Case { &v.panel.use_sens_holder(), 0, 0, true },
	                       Case { &v.panel.use_tb_time(), 783, 125, true },
	                       Case { &v.panel.use_tb_time_unit(), 820, 125, true },
	                       Case { &v.panel.use_tb_mode(), 604, 116, false },
	                       Case { &v.panel.use_tb_offset(), 0, 0, false } })
	{
		// The boxes for mode and offset are members of the panel but belong to no group. They
		// still receive their texts, which the knob tests rely on.
		EXPECT_EQ(c.shown ? &group : nullptr, c.ctrl_ptr->get_group()) << c.x << "," << c.y;
		EXPECT_EQ(pengui::Coord2D(c.x, c.y), c.ctrl_ptr->get_rel_coord());
	}
	EXPECT_EQ(pengui::Rect(0, 0, 1, 1), v.panel.use_chn_holder().get_box());
	struct Tb { pengui::TextBox* tb_ptr; int w; int h; };
	for (Tb const& t : { Tb { &v.panel.use_tb_mode(), 120, 12 }, Tb { &v.panel.use_tb_offset(), 1, 1 },
	                     Tb { &v.panel.use_tb_time(), 34, 17 }, Tb { &v.panel.use_tb_time_unit(), 25, 17 } })
	{
		EXPECT_EQ(pengui::Coord2D(t.w, t.h), t.tb_ptr->get_frame_size());
		EXPECT_EQ(pengui::Rect(0, 0, t.w, t.h), t.tb_ptr->get_box());
		EXPECT_EQ(0x3E3E3E, t.tb_ptr->get_font_color());
		EXPECT_EQ("a browser pane tb :", t.tb_ptr->get_legend());
		EXPECT_EQ(pengui::TextFrame::Justification(1), t.tb_ptr->get_justification());
	}
	// The editor and the panel must hand out the same knob objects; listeners attached through the
	// editor would otherwise miss the changes made on the panel.
	EXPECT_EQ(&v.panel.use_ctrl_mode(), &v.f.gui->use_varnix_ctrl_mode()._ctrl);
	EXPECT_EQ(&v.panel.use_ctrl_offset(), &v.f.gui->use_varnix_ctrl_offset()._ctrl);
}

TEST(GuiVarnixBuild, the_first_display_shows_the_settings)
{
	VarnixFixture v;
	// Defaults: mode 0, offset from the DSP part, 2 beats, channel Omni,
	// sensitivity full, the morpher's density.
	EXPECT_FLOAT_EQ(v.param(2).get_norm_val(), float(v.panel.use_ctrl_mode().get_val()));
	EXPECT_FLOAT_EQ(v.param(4).get_norm_val(), float(v.panel.use_ctrl_offset().get_val()));
	EXPECT_FLOAT_EQ(v.param(6).get_norm_val(), float(v.panel.use_ctrl_time().get_val()));
	char txt [128];
	// The expected text is printed by the parameter itself, so the test holds whatever its default
	// value is.
	v.param(4).print_val(txt, sizeof(txt));
	EXPECT_STREQ(txt, v.panel.use_tb_offset().get_text());
	v.param(6).print_val(txt, sizeof(txt));
	EXPECT_STREQ(txt, v.panel.use_tb_time().get_text());
	EXPECT_EQ(0, checked_node(v.panel.use_chn_listener().use_menu_list()));
	EXPECT_EQ(4, checked_node(v.panel.use_sens_listener().use_menu_list()));
	// The density is a frequency kept in the DSP and need not equal a menu entry, so the check
	// goes to the nearest one.
	int const dens = v.panel.use_dens_menu_mgr().find_nearest_item(v.dsp.get_param_change_freq());
	EXPECT_EQ(dens, checked_node(v.panel.use_dens_menu_mgr().use_menu_list()));
}

TEST(GuiVarnixMenu, settings_menu_holds_sensitivity_density_channel)
{
	VarnixFixture v;
	pengui::MenuList& list = v.f.gui->use_varnix_menu_list();
	EXPECT_EQ(&v.panel.use_varnix_menu_list(), &list);
	EXPECT_STREQ("Varnix settings", list.get_label());
	ASSERT_EQ(3, list.get_size());
	EXPECT_EQ(&v.panel.use_sens_listener().use_menu_list(), list.use_node(0));
	EXPECT_EQ(&v.panel.use_dens_menu_mgr().use_menu_list(), list.use_node(1));
	EXPECT_EQ(&v.panel.use_chn_listener().use_menu_list(), list.use_node(2));
	char const* const title_arr [3] = { "Varnix Sensitivity", "Varnix Density", "Varnix Channel" };
	// Five sensitivities in steps of 0.25, three densities, and sixteen channels plus Omni.
	int const size_arr [3] = { 5, 3, 17 };
	for (int i = 0; i < 3; ++i)
	{
		auto* sub_ptr = dynamic_cast<pengui::MenuList*>(list.use_node(i));
		ASSERT_NE(nullptr, sub_ptr);
		EXPECT_STREQ(title_arr [i], sub_ptr->get_label());
		EXPECT_EQ(size_arr [i], sub_ptr->get_size());
	}
}

TEST(GuiVarnixMenu, choices_reach_the_settings_and_come_back_as_checks)
{
	VarnixFixture v;
	pengui::MenuList& chn = v.panel.use_chn_listener().use_menu_list();
	pengui::MenuList& sens = v.panel.use_sens_listener().use_menu_list();
	pengui::MenuList& dens = v.panel.use_dens_menu_mgr().use_menu_list();
	struct Case { int item; double chn; };
	// The item number is the channel value plus one: item 16 stores 15, and item 0 stores -1 for
	// Omni.
	for (Case const& c : { Case { 16, 15 }, Case { 5, 4 }, Case { 0, -1 } })
	{
		choose(chn, c.item);
		EXPECT_DOUBLE_EQ(c.chn, v.param(3).get_val()) << c.item;
		EXPECT_EQ(c.item, checked_node(chn)) << c.item;
	}
	choose(sens, 1);
	EXPECT_DOUBLE_EQ(0.25, v.param(5).get_val());
	EXPECT_EQ(1, checked_node(sens));
	float const freq_arr [3] = { 10000, 20000, 30000 };
	// Density is no hidden parameter here; the choice is read back from the DSP itself. The order
	// 2, 0, 1 makes every choice after the first a real change.
	for (int i : { 2, 0, 1 })
	{
		choose(dens, i);
		EXPECT_EQ(freq_arr [i], v.dsp.get_param_change_freq()) << i;
		EXPECT_EQ(i, checked_node(dens)) << i;
	}
	// Changes from elsewhere move the checks too.
	v.set_hidden(3, 12.0f / 16);
	// The normalized range covers 17 values in 16 steps, so 12 / 16 selects item 12.
	EXPECT_EQ(12, checked_node(chn));
	v.set_hidden(5, 0.6f);
	// 0.6 lies between the entries 0.5 and 0.75 and checks the nearer one, item 2.
	EXPECT_EQ(2, checked_node(sens));
}

TEST(GuiVarnixKnobs, turning_a_knob_sets_its_setting_and_prints_it)
{
	VarnixFixture v;
	struct Case { pengui::Knob* knob_ptr; pengui::TextBox* box_ptr; int index; double norm; };
	// The normalized values are chosen to hit whole steps: 0.5 * 6 = 3 for the mode, and 0.4 * 10
	// - 1 = 3 for the offset.
	for (Case const& c : { Case { &v.panel.use_ctrl_mode(), &v.panel.use_tb_mode(), 2, 0.5 },
	                       Case { &v.panel.use_ctrl_offset(), &v.panel.use_tb_offset(), 4, 0.4 },
	                       Case { &v.panel.use_ctrl_time(), &v.panel.use_tb_time(), 6, 0.7 } })
	{
		c.knob_ptr->set_val_user(c.norm, 1);
		EXPECT_FLOAT_EQ(float(c.norm), v.param(c.index).get_norm_val()) << c.index;
		char txt [128];
		v.param(c.index).print_val(txt, sizeof(txt));
		EXPECT_STREQ(txt, c.box_ptr->get_text()) << c.index;
	}
	// Mode 3 and octave 3.
	EXPECT_DOUBLE_EQ(3, v.param(2).get_val());
	EXPECT_DOUBLE_EQ(3, v.param(4).get_val());
}

TEST(GuiVarnixKnobs, typed_values_move_the_knobs)
{
	VarnixFixture v;
	// Octaves are shown from 1: "7" is offset 6.
	v.type(v.panel.use_tb_offset(), "7");
	EXPECT_DOUBLE_EQ(6, v.param(4).get_val());
	// Offset 6 is the eighth of eleven steps, (6 + 1) / 10 = 0.7.
	EXPECT_FLOAT_EQ(0.7f, float(v.panel.use_ctrl_offset().get_val()));
	EXPECT_STREQ("7", v.panel.use_tb_offset().get_text());
	// Text that cannot be read as a value leaves the parameter alone, and the box must return to
	// the text of the current value instead of keeping the wrong input.
	v.type(v.panel.use_tb_offset(), "Octave 3");
	EXPECT_DOUBLE_EQ(6, v.param(4).get_val());
	EXPECT_STREQ("7", v.panel.use_tb_offset().get_text());

	char before [128];
	v.param(6).print_val(before, sizeof(before));
	v.type(v.panel.use_tb_time(), "whenever");
	EXPECT_STREQ(before, v.panel.use_tb_time().get_text());
	// Here the unit is typed along with the number, and the value is read back in beats. The
	// tolerance allows for the trip through the normalized range.
	v.type(v.panel.use_tb_time(), "4 beat");
	EXPECT_NEAR(4.0, v.param(6).get_val(), 1e-3);
}

TEST(GuiVarnixKnobs, settings_changed_elsewhere_move_knobs_and_boxes)
{
	VarnixFixture v;
	v.set_hidden(2, 1.0f);
	EXPECT_DOUBLE_EQ(1.0, v.panel.use_ctrl_mode().get_val());
	char txt [128];
	v.param(2).print_val(txt, sizeof(txt));
	EXPECT_STREQ(txt, v.panel.use_tb_mode().get_text());
	v.set_hidden(4, 0.0f);
	EXPECT_DOUBLE_EQ(0.0, v.panel.use_ctrl_offset().get_val());
	// The lowest position is offset -1, which is printed as a word and not as a number.
	EXPECT_STREQ("Off", v.panel.use_tb_offset().get_text());
}

TEST(GuiVarnixKnobs, the_time_knob_snaps_only_in_beats)
{
	VarnixFixture v;
	// A copy of the editor's unit: set_unit has no effect on the panel until the copy is handed
	// back through change_time_unit.
	mppi::TimeUnit unit = v.f.gui->get_time_unit();
	unit.set_unit(mppi::TimeUnit::UnitType_BEAT);
	v.f.gui->change_time_unit(unit);
	EXPECT_STREQ(unit.get_unit_txt_0(), v.panel.use_tb_time_unit().get_text());
	EXPECT_EQ(mppi::TimeUnit::UnitType_BEAT, v.f.gui->get_time_unit().get_unit());
	// The knob's value text follows the unit.
	char txt [128];
	v.param(6).print_val(txt, sizeof(txt));
	EXPECT_STREQ(txt, v.panel.use_tb_time().get_text());
	unit.set_unit(mppi::TimeUnit::UnitType_S);
	v.f.gui->change_time_unit(unit);
	EXPECT_STREQ(unit.get_unit_txt_0(), v.panel.use_tb_time_unit().get_text());
	// The same parameter value is printed again after the switch to seconds. Had the box kept the
	// text printed for beats, the comparison with the new text would show it.
	v.param(6).print_val(txt, sizeof(txt));
	EXPECT_STREQ(txt, v.panel.use_tb_time().get_text());
}

// The keyboard panel as its followers see it.
class KbdSpy : public GuiKeyboardInterface
{
public:
	// Every call is kept, not just the last, so that tests can also count calls and prove that
	// none was made.
	std::vector<int> _mode;
	std::vector<int> _offset;
	std::vector<bool> _toggle;

private:
	void do_set_varnix_mode(int mode) override { _mode.push_back(mode); }
	void do_set_varnix_offset(int offset) override { _offset.push_back(offset); }
	void do_set_toggle_mode(bool on_flag) override { _toggle.push_back(on_flag); }
};

TEST(VarnixModeAdtListener, knob_values_become_modes)
{
	VarnixFixture v;
	KbdSpy kbd;
	VarnixModeAdtListener mode_l;
	// Before init there is no keyboard to inform, and the value must pass through unchanged.
	EXPECT_EQ(0.4, mode_l.change_num_val(0.4, 0));
	mode_l.init(kbd, v.hp);
	struct Case { double norm; int mode; };
	// Modes are found by rounding: 0.24 * 6 = 1.44 gives 1, and 0.26 * 6 = 1.56 gives 2. The
	// returned value is the incoming one, not the rounded one, so the listener never moves the
	// knob.
	for (Case const& c : { Case { 0, 0 }, Case { 0.5, 3 }, Case { 1, 6 }, Case { 1.0 / 6, 1 },
	                       Case { 0.24, 1 }, Case { 0.26, 2 } })
	{
		EXPECT_EQ(c.norm, mode_l.change_num_val(c.norm, 0));
		ASSERT_FALSE(kbd._mode.empty());
		EXPECT_EQ(c.mode, kbd._mode.back()) << c.norm;
	}
	size_t const n = kbd._mode.size();
	// restore ends the link to the keyboard, so the next change must not lengthen the record.
	mode_l.restore();
	mode_l.change_num_val(0.5, 0);
	EXPECT_EQ(n, kbd._mode.size());
}

TEST(VarnixOffsetAdtListener, knob_values_become_octaves)
{
	KbdSpy kbd;
	VarnixOffsetAdtListener offset_l;
	offset_l.change_num_val(0.4, 0);
	offset_l.init(kbd);
	struct Case { double norm; int octave; };
	// The octave is the rounded value of 10 * norm - 1, with halves going up: 0.04 stays at -1
	// while 0.05 already gives 0. Values outside 0 to 1 are limited to -1 and 9, yet they are
	// returned as they came.
	for (Case const& c : { Case { 0, -1 }, Case { 0.04, -1 }, Case { 0.05, 0 }, Case { 0.4, 3 },
	                       Case { 1, 9 }, Case { 1.5, 9 }, Case { -0.5, -1 } })
	{
		EXPECT_EQ(c.norm, offset_l.change_num_val(c.norm, 0));
		ASSERT_FALSE(kbd._offset.empty());
		EXPECT_EQ(c.octave, kbd._offset.back()) << c.norm;
	}
	size_t const n = kbd._offset.size();
	offset_l.restore();
	offset_l.change_num_val(0.4, 0);
	EXPECT_EQ(n, kbd._offset.size());
	// The offset listener must not touch the mode of the keyboard.
	EXPECT_TRUE(kbd._mode.empty());
}

TEST(VarnixModeAdtListener, followers_on_the_knobs_see_presets_and_automation)
{
	VarnixFixture v;
	KbdSpy kbd;
	VarnixModeAdtListener mode_l;
	VarnixOffsetAdtListener offset_l;
	mode_l.init(kbd, v.hp);
	offset_l.init(kbd);
	v.f.gui->use_varnix_ctrl_mode()._ctrl.push_back_listener(&mode_l);
	v.f.gui->use_varnix_ctrl_offset()._ctrl.push_back_listener(&offset_l);
	v.set_hidden(2, 5.0f / 6);
	// Exactly one call per change is expected, so neither a repeated report nor one made while
	// attaching may slip in.
	ASSERT_EQ(1u, kbd._mode.size());
	EXPECT_EQ(5, kbd._mode [0]);
	v.set_hidden(4, 0.6f);
	ASSERT_EQ(1u, kbd._offset.size());
	EXPECT_EQ(5, kbd._offset [0]);
	// Typed text reaches them through the knob as well.
	v.type(v.panel.use_tb_offset(), "Off");
	EXPECT_EQ(-1, kbd._offset.back());
	// The listeners are locals declared after the fixture and are destroyed before it. Without the
	// removal the knobs would be left holding pointers to dead objects.
	v.f.gui->use_varnix_ctrl_mode()._ctrl.remove_listener(&mode_l);
	v.f.gui->use_varnix_ctrl_offset()._ctrl.remove_listener(&offset_l);
}

}  // namespace
