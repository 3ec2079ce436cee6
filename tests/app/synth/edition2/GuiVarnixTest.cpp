// The second edition's Varnix panel in its editor, with the Compact skin.
#include "support/Edition2RootFixture.h"

#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/edition2/GuiVarnix.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using pengui::Coord2D;
using pengui::Rect;

// The references below point into the editor that f owns. Members are initialised in declaration
// order, so f has to stay first, and none of the references may outlive the rig.
struct VarnixRig
{
	plx_test::Edition2RootFixture f;
	edition2::GuiVarnix& panel = f.gui->use_gui_varnix();
	JxvHPGuiMgr& hp = f.gui->use_hp_gui_mgr();
	pengui::CtrlGroupItem& group = f.gui->use_gui_layout().use_cgi(edition2::JxvGuiLayout::CgiType_RIGHT);

	mppi::NormalizedParamInterface& param(int index) { return hp.use_param_ref(index); }
	// Gives the text the parameter itself prints for its present value. Tests compare the boxes
	// with this instead of fixed strings, so they hold whatever format or time unit is in force.
	std::string printed(int index)
	{
		char txt [128];
		param(index).print_val(txt, sizeof(txt));
		// The conversion to std::string copies the text before the local buffer goes away.
		return txt;
	}
	// Enters text without a window or a running text editor. The event carries no data, so the
	// text has to be in the box before it is sent.
	void type(pengui::TextBox& box, char const* txt)
	{
		box.set_text(txt);
		box.send_custom_event(mppi::VarnixListenerTb::EVENT_TEXT_ENTERED, nullptr);
	}
};

TEST(Edition2GuiVarnixBuild, every_control_and_box_is_shown_in_the_right_column)
{
	VarnixRig v;
	struct Case { pengui::ControlInterface& ctrl; Coord2D pos; Rect box; };
	// Boxes are relative to the control's position: the mode knob at x = 69 spans 26 to 115. The
	// time box ends at 61 + 41 = 102, where the unit box starts, and that one ends at 127, level
	// with the mode box.
	Case const case_arr [] =
	{
		{ v.panel.use_ctrl_mode(), Coord2D(69, 149), Rect(-43, -42, 46, 44) },
		{ v.panel.use_ctrl_offset(), Coord2D(32, 236), Rect(-16, -14, 17, 19) },
		{ v.panel.use_ctrl_time(), Coord2D(97, 236), Rect(-16, -14, 17, 19) },
		{ v.panel.use_chn_holder(), Coord2D(0, 0), Rect(0, 0, 1, 1) },
		{ v.panel.use_sens_holder(), Coord2D(0, 0), Rect(0, 0, 1, 1) },
		{ v.panel.use_tb_mode(), Coord2D(5, 201), Rect(0, 0, 122, 12) },
		{ v.panel.use_tb_offset(), Coord2D(17, 253), Rect(0, 0, 30, 12) },
		{ v.panel.use_tb_time(), Coord2D(61, 253), Rect(0, 0, 41, 12) },
		{ v.panel.use_tb_time_unit(), Coord2D(102, 253), Rect(0, 0, 25, 12) },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(&v.group, c.ctrl.get_group()) << c.pos.x << "," << c.pos.y;
		EXPECT_EQ(c.pos, c.ctrl.get_rel_coord());
		EXPECT_EQ(c.box, c.ctrl.get_box()) << c.pos.x << "," << c.pos.y;
	}
	for (pengui::TextBox* tb_ptr : { &v.panel.use_tb_mode(), &v.panel.use_tb_offset(), &v.panel.use_tb_time(),
	                                 &v.panel.use_tb_time_unit() })
	{
		Rect const& box = tb_ptr->get_box();
		// These boxes start at (0, 0), so right and bottom are also the width and height the text
		// frame must fill.
		EXPECT_EQ(Coord2D(box.right, box.bottom), tb_ptr->get_frame_size());
		EXPECT_EQ(0x101808, tb_ptr->get_font_color());
		EXPECT_EQ("a browser pane tb :", tb_ptr->get_legend());
		EXPECT_EQ(pengui::TextFrame::Justification(1), tb_ptr->get_justification());
	}
}

// Typing in the window: a click opens the editor over every box but the
// unit's.
TEST(Edition2GuiVarnixBuild, the_boxes_but_the_unit_take_typing_in_the_window)
{
	VarnixRig v;
	v.f.gui->open(nullptr);
	// The click uses the box's window position, not the group-relative one, and lands 3 pixels
	// inside its corner, within even the smallest box (25 by 12).
	auto click = [&v] (pengui::TextBox& box) {
		pengui::Coord2D const pos = box.get_coord() + pengui::Coord2D(3, 3);
		v.f.win.mouse_down(pos, 1, 0);
		v.f.win.mouse_up(pos, 0);
	};
	// The unit box goes first, while no other box has started the text editor; otherwise the
	// second check could not tell whose session is running.
	click(v.panel.use_tb_time_unit());
	EXPECT_FALSE(v.panel.use_tb_time_unit().is_editing());
	EXPECT_FALSE(v.f.win.use_text_editor().is_running());

	click(v.panel.use_tb_offset());
	ASSERT_TRUE(v.panel.use_tb_offset().is_editing());
	ASSERT_TRUE(v.f.win.use_text_editor().type_text("7", true));
	EXPECT_DOUBLE_EQ(6, v.param(4).get_val());
	// Eleven notches cover the values -1 to 9, so value 6 sits at (6 + 1) / 10 = 0.7.
	EXPECT_FLOAT_EQ(0.7f, float(v.panel.use_ctrl_offset().get_val()));

	click(v.panel.use_tb_mode());
	ASSERT_TRUE(v.panel.use_tb_mode().is_editing());
	ASSERT_TRUE(v.f.win.use_text_editor().type_text("nonsense", true));
	EXPECT_EQ(v.printed(2), v.panel.use_tb_mode().get_text());
}

TEST(Edition2GuiVarnixBuild, notches_and_the_first_display)
{
	VarnixRig v;
	std::vector<double> const& mode_arr = v.panel.use_mode_notches();
	std::vector<double> const& offset_arr = v.panel.use_offset_notches();
	ASSERT_EQ(7u, mode_arr.size());
	ASSERT_EQ(11u, offset_arr.size());
	for (int k = 0; k < 7; ++k)
	{
		EXPECT_FLOAT_EQ(v.param(2).normalize_val(k), float(mode_arr [std::size_t(k)])) << k;
	}
	for (int k = 0; k < 11; ++k)
	{
		// Notch 0 stands for value -1, hence k - 1; the last one, k = 10, stands for 9.
		EXPECT_FLOAT_EQ(v.param(4).normalize_val(k - 1), float(offset_arr [std::size_t(k)])) << k;
	}
	EXPECT_EQ(1.0 / 92, edition2::GuiVarnix::_morph_time_notch_list [4]);

	// The stored settings, the Compact engine's octave among them.
	EXPECT_DOUBLE_EQ(ENGINE_EDITION_COMPACT._varn_key_offset, v.param(4).get_val());
	for (int index : { 2, 4, 6 })
	{
		pengui::Knob& knob = (index == 2) ? v.panel.use_ctrl_mode()
		                   : (index == 4) ? v.panel.use_ctrl_offset() : v.panel.use_ctrl_time();
		pengui::TextBox& box = (index == 2) ? v.panel.use_tb_mode()
		                     : (index == 4) ? v.panel.use_tb_offset() : v.panel.use_tb_time();
		EXPECT_FLOAT_EQ(v.param(index).get_norm_val(), float(knob.get_val())) << index;
		EXPECT_EQ(v.printed(index), box.get_text()) << index;
	}
}

// The shown mode and offset boxes take typing; bad text brings the value
// back. The unit box does not take typing.
TEST(Edition2GuiVarnixKnobs, typed_values_move_the_knobs)
{
	VarnixRig v;
	struct Case { pengui::TextBox& box; pengui::Knob& knob; int index; char const* text; double val; };
	// The rows share one rig and depend on their order. "Octave 3" is refused and leaves the 6
	// from the row before, where a reading as octave 3 would give 2. Likewise "soon" keeps the 4
	// set by "4 beat".
	Case const case_arr [] =
	{
		{ v.panel.use_tb_offset(), v.panel.use_ctrl_offset(), 4, "7", 6 },   // octaves shown from 1
		{ v.panel.use_tb_offset(), v.panel.use_ctrl_offset(), 4, "Octave 3", 6 },
		{ v.panel.use_tb_offset(), v.panel.use_ctrl_offset(), 4, "2", 1 },
		{ v.panel.use_tb_mode(), v.panel.use_ctrl_mode(), 2, "whatever", 0 },
		{ v.panel.use_tb_time(), v.panel.use_ctrl_time(), 6, "4 beat", 4 },
		{ v.panel.use_tb_time(), v.panel.use_ctrl_time(), 6, "soon", 4 },
	};
	for (Case const& c : case_arr)
	{
		v.type(c.box, c.text);
		EXPECT_NEAR(c.val, v.param(c.index).get_val(), 1e-3) << c.text;
		EXPECT_FLOAT_EQ(v.param(c.index).get_norm_val(), float(c.knob.get_val())) << c.text;
		EXPECT_EQ(v.printed(c.index), c.box.get_text()) << c.text;
	}
	// The mode box shows what the knob picks.
	v.panel.use_ctrl_mode().set_val_user(v.param(2).normalize_val(3), 1);
	EXPECT_DOUBLE_EQ(3, v.param(2).get_val());
	EXPECT_EQ(v.printed(2), v.panel.use_tb_mode().get_text());
	// Text the parameter printed for 3 must leave it at 3 when typed back. The temporary string
	// lives until this statement ends, so the pointer stays valid throughout the call.
	v.type(v.panel.use_tb_mode(), v.printed(2).c_str());
	EXPECT_DOUBLE_EQ(3, v.param(2).get_val());
}

TEST(Edition2GuiVarnixKnobs, the_time_unit_reaches_the_unit_box)
{
	VarnixRig v;
	// This is a local copy: set_unit() alters nothing in the editor until change_time_unit() hands
	// it over.
	mppi::TimeUnit unit = v.f.gui->get_time_unit();
	// Whatever unit the editor starts with, the step from MS to BEAT is a real change.
	for (auto type : { mppi::TimeUnit::UnitType_MS, mppi::TimeUnit::UnitType_BEAT })
	{
		unit.set_unit(type);
		v.f.gui->change_time_unit(unit);
		EXPECT_STREQ(unit.get_unit_txt_0(), v.panel.use_tb_time_unit().get_text()) << int(type);
		// The parameter is printed after the switch, so the time box must have been rewritten in
		// the new unit too, not just its label.
		EXPECT_EQ(v.printed(6), v.panel.use_tb_time().get_text()) << int(type);
	}
}

}  // namespace
