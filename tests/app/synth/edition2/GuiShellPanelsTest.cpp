// The second edition's tempo, readout, info and preset panels, built by the
// edition's own editor root with the Compact skin.
#include "synth/editor/JxvPresetMgr.h"
#include "synth/params/ParamTempo.h"
#include "synth/edition2/plugin/EngineEditionCompact.h"
#include "synth/edition2/GuiEdit.h"
#include "synth/edition2/GuiInfo.h"
#include "synth/edition2/GuiPresets.h"
#include "synth/edition2/GuiTempo.h"
#include "synth/edition2/GuiVarnix.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/edition2/JxvGuiLayout.h"
#include "synth/edition2/WebSiteJump.h"

#include "mppi/editor/MetaControlList.h"
#include "mppi/host/SetupMgr.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"
#include "pengui/DefaultEventListener.h"
#include "pengui/MessageDown.h"
#include "pengui/MouseClick.h"
#include "pengui/Notify.h"
#include "pengui/Redraw.h"
#include "pengui/ShowObject.h"
#include "sys/fnc.h"

#include "app/synth/edition2/support/Edition2RootFixture.h"
#include "lib/pengui/MemBuffer.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using pengui::Coord2D;
using pengui::Rect;

// The Compact editor built with its skin; the DSP part's host answers
// "can_tempo" with can_tempo from the start.
struct CompactShellRig
{
	plx_test::Edition2RootFixture f { false };
	std::unique_ptr<edition2::JXVarnixGui>& gui = f.gui;
	plx_test::RootHostFake::Answers& dsp_host = f.dsp_f.host;

	explicit CompactShellRig(double can_tempo = 1.0)
	{
		dsp_host._can_tempo = can_tempo;
		// The DSP part read its host's answer at its own init.
		f.dsp().use_tempo_param()->set_can_host_do_tempo(can_tempo > 0);
		gui->init();
		gui->set_default_state();
	}

	edition2::GuiTempo& tempo() { return gui->use_gui_tempo(); }
	edition2::GuiEdit& edit() { return gui->use_gui_edit(); }
	edition2::GuiInfo& info() { return gui->use_gui_info(); }
	edition2::GuiPresets& presets() { return gui->use_gui_presets(); }
	pengui::CtrlGroupItem& top_left() { return gui->use_gui_layout().use_cgi(edition2::JxvGuiLayout::CgiType_TOP_LEFT); }
	pengui::CtrlGroupItem& right() { return gui->use_gui_layout().use_cgi(edition2::JxvGuiLayout::CgiType_RIGHT); }
};

void expect_box(pengui::ControlInterface const& ctrl, Rect const& box, std::string const& name)
{
	EXPECT_EQ(box.left, ctrl.get_box().left) << name;
	EXPECT_EQ(box.top, ctrl.get_box().top) << name;
	EXPECT_EQ(box.right, ctrl.get_box().right) << name;
	EXPECT_EQ(box.bottom, ctrl.get_box().bottom) << name;
}

// The control's pixels, drawn alone at (20, 20) of a small buffer.
std::vector<pengui::AlphaRGB> draw_alone(pengui::ControlInterface& ctrl)
{
	pengui_test::MemBuffer buf(Coord2D(64, 64));
	Coord2D const keep = ctrl.get_coord();
	ctrl.refresh_coord(Coord2D(20, 20));
	pengui::ShowObject show(pengui::MessageDown::BROADCAST, true);
	ctrl.send_message(show);
	pengui::Redraw redraw(buf, Rect(0, 0, 64, 64));
	ctrl.send_message(redraw);
	ctrl.refresh_coord(keep);
	return buf._pix;
}

// Whether a click on the box opens the in-place editor, rather than telling
// its listeners of a click.
bool click_edits(pengui::TextBox& tb)
{
	struct ClickSeen : pengui::DefaultEventListener
	{
		bool _seen_flag = false;
		void send_custom_event(long code, void*) override { _seen_flag |= (code == pengui::TextBox::EVENT_CLICKED); }
	} seen;
	tb.push_back_listener(&seen);
	Coord2D const p = tb.get_coord() + Coord2D(1, 1);
	pengui::MouseClick click(Rect(p.x, p.y, p.x, p.y), p, pengui::MouseMessage::MouseState_LEFT,
	                         pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
	tb.send_message(click);
	tb.remove_listener(&seen);
	tb.stop_user_action();
	return !seen._seen_flag;
}

bool same_pixels(std::vector<pengui::AlphaRGB> const& a, std::vector<pengui::AlphaRGB> const& b)
{
	if (a.size() != b.size())
	{
		return false;
	}
	for (std::size_t i = 0; i < a.size(); ++i)
	{
		if (!(a [i] == b [i]))
		{
			return false;
		}
	}
	return true;
}

// Where each panel puts its controls and which skin they wear, read back.
TEST(Edition2GuiShellBuild, controls_sit_where_the_edition_puts_them)
{
	CompactShellRig rig(0.0);
	struct Case
	{
		char const* name;
		pengui::ControlInterface& ctrl;
		Coord2D pos;
		Rect box;
		pengui::CtrlGroupItem* group_ptr;
	};
	Case const cases [] = {
		{ "tempo spin", rig.tempo().use_spin(), { 403, 25 }, { -13, -7, 3, 8 }, &rig.top_left() },
		{ "tempo box", rig.tempo().use_text_box(), { 322, 22 }, { 0, 0, 50, 10 }, &rig.top_left() },
		{ "setup button", rig.info().use_setup_button(), { 275, 19 }, { 0, 0, 36, 15 }, &rig.top_left() },
		// Each parameter manager shows them with its own controls.
		{ "copy", rig.edit().use_copy_button(), { 143, 24 }, { 0, 0, 36, 15 }, nullptr },
		{ "paste", rig.edit().use_paste_button(), { 143, 42 }, { 0, 0, 36, 15 }, nullptr },
		{ "All", rig.presets().use_slot_buttons() [12], { 54, 52 }, { 2, 3, 19, 18 }, &rig.right() },
		{ "store", rig.presets().use_mem_ctrl(), { 63, 37 }, { 1, -1, 61, 19 }, &rig.right() },
		{ "preset name", rig.presets().use_name_tb(), { 11, 20 }, { 0, 0, 112, 10 }, &rig.right() },
		{ "preset menu", rig.presets().use_menu_ctrl(), { 10, 30 }, { 0, 0, 17, 15 }, &rig.right() },
		// Bound by the pane manager, shown nowhere.
		{ "scope", rig.presets().use_scope_ctrl(), { 0, 0 }, { 0, 0, 0, 0 }, nullptr },
		{ "morph time", rig.presets().use_fader(), { 0, 0 }, { 0, 0, 0, 0 }, nullptr },
		{ "morph time box", rig.presets().use_time_tb(), { 0, 0 }, { 0, 0, 0, 0 }, nullptr },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(c.pos, c.ctrl.get_rel_coord()) << c.name;
		if (c.group_ptr != nullptr)
		{
			expect_box(c.ctrl, c.box, c.name);
		}
		EXPECT_EQ(c.group_ptr, c.ctrl.get_group()) << c.name;
	}

	EXPECT_EQ(2, rig.edit().use_copy_button().get_nbr_button_frames());
	EXPECT_EQ(2, rig.edit().use_paste_button().get_nbr_button_frames());
	EXPECT_EQ(2, rig.info().use_setup_button().get_nbr_button_frames());
	EXPECT_EQ(2, rig.presets().use_menu_ctrl().get_nbr_button_frames());
	EXPECT_EQ(2, rig.presets().use_mem_ctrl().get_nbr_button_frames());
	EXPECT_EQ(3, rig.presets().use_mem_ctrl().get_top_layer_nbr_pic());
}

// Every text box of the shell panels is in the edition's colour and font;
// only the tempo box is right-justified.
TEST(Edition2GuiShellBuild, text_boxes_take_the_edition_colour_and_font)
{
	CompactShellRig rig(0.0);
	pengui::TextBox val;
	pengui::TextBox unit;
	pengui::TextBox name;
	rig.edit().setup_param_val_tb(val);
	rig.edit().setup_param_unit_tb(unit);
	rig.edit().setup_param_name_tb(name);
	struct Case
	{
		char const* label;
		pengui::TextBox& tb;
		Coord2D pos;
		Coord2D frame;
		bool editable;
		int just;
		char const* text;
		char const* legend;
	};
	Case const cases [] = {
		// The figures stand until the tempo first reaches the box.
		{ "tempo", rig.tempo().use_text_box(), { 322, 22 }, { 50, 10 }, true, 2, "1234567", "Tempo :" },
		{ "value", val, { 17, 96 }, { 90, 13 }, true, 1, "1234567", "" },
		{ "unit", unit, { 107, 96 }, { 75, 13 }, false, 1, "1234567", "" },
		{ "name", name, { 17, 83 }, { 165, 13 }, false, 1, "12", "" },
		{ "preset name", rig.presets().use_name_tb(), { 11, 20 }, { 112, 10 }, true, 1, nullptr, "Preset Name :" },
	};
	for (Case const& c : cases)
	{
		EXPECT_EQ(0x101808, c.tb.get_font_color()) << c.label;
		EXPECT_EQ(c.pos, c.tb.get_rel_coord()) << c.label;
		EXPECT_EQ(c.frame, c.tb.get_frame_size()) << c.label;
		expect_box(c.tb, Rect(0, 0, c.frame.x, c.frame.y), c.label);
		EXPECT_EQ(Coord2D(0, 0), c.tb.get_text_hot_point()) << c.label;
		EXPECT_EQ(c.editable, click_edits(c.tb)) << c.label;
		EXPECT_EQ(c.just, int(c.tb.get_justification())) << c.label;
		EXPECT_EQ(std::string(c.legend), c.tb.get_legend()) << c.label;
		if (c.text != nullptr)
		{
			EXPECT_STREQ(c.text, c.tb.get_text()) << c.label;
		}
	}
}

// The boxes are drawn with the table's second font ("font_05"), not the
// first: the same text in a box given font 1 draws the same pixels.
TEST(Edition2GuiShellBuild, text_boxes_draw_with_the_second_font)
{
	CompactShellRig rig(0.0);
	ASSERT_STREQ("font_04", JxvGuiRscCompact::_font_ref_arr_0 [0]);
	ASSERT_STREQ("font_05", JxvGuiRscCompact::_font_ref_arr_0 [1]);
	pengui::TextBox val;
	rig.edit().setup_param_val_tb(val);
	for (pengui::TextBox* tb_ptr : { &val, &rig.presets().use_name_tb(), &rig.tempo().use_text_box() })
	{
		tb_ptr->set_text("Abc 123");
		std::vector<pengui::AlphaRGB> const shown = draw_alone(*tb_ptr);
		std::vector<pengui::AlphaRGB> by_font [2];
		for (int font = 0; font < 2; ++font)
		{
			tb_ptr->set_font(*rig.gui->get_font(font));
			by_font [font] = draw_alone(*tb_ptr);
		}
		ASSERT_FALSE(same_pixels(by_font [0], by_font [1]));
		EXPECT_TRUE(same_pixels(by_font [1], shown)) << tb_ptr->get_legend();
	}
}

// One octave of a piano keyboard: white keys below, black keys above.
TEST(Edition2GuiPresetsBuild, preset_buttons_lie_as_a_keyboard_octave)
{
	CompactShellRig rig;
	edition2::GuiPresets& p = rig.presets();
	Coord2D const pos [12] = {
		{ 8, 79 }, { 16, 65 }, { 24, 79 }, { 32, 65 }, { 40, 79 }, { 56, 79 },
		{ 64, 65 }, { 72, 79 }, { 80, 65 }, { 88, 79 }, { 96, 65 }, { 104, 79 }
	};
	ASSERT_EQ(13u, p.use_slot_buttons().size());
	for (int b = 0; b < 12; ++b)
	{
		pengui::PushButton& pb = p.use_slot_buttons() [std::size_t(b)];
		EXPECT_EQ(pos [b], pb.get_rel_coord()) << b;
		expect_box(pb, Rect(2, 3, 19, 18), "button " + std::to_string(b));
		EXPECT_EQ(2, pb.get_nbr_button_frames()) << b;
		EXPECT_TRUE(pb.is_enable()) << b;
	}
	pengui::PushButton& all = p.use_slot_buttons() [12];
	EXPECT_FALSE(all.is_enable());
	EXPECT_EQ(2, all.get_nbr_button_frames());

	// Buttons 0 to 12, then the store toggle, the name and the menu; the
	// Varnix panel's controls, built later, follow.
	pengui::CtrlGroupItem& group = rig.right();
	ASSERT_LE(16, group.get_nbr_controls());
	for (int b = 0; b <= 12; ++b)
	{
		EXPECT_EQ(&p.use_slot_buttons() [std::size_t(b)], group.use_control(b)) << b;
	}
	EXPECT_EQ(&p.use_mem_ctrl(), group.use_control(13));
	EXPECT_EQ(&p.use_name_tb(), group.use_control(14));
	EXPECT_EQ(&p.use_menu_ctrl(), group.use_control(15));
}

// All wears family pb_131; preset i the family after: the pictures drawn
// match a button skinned with that family and not with the All one.
TEST(Edition2GuiPresetsBuild, each_button_shows_its_own_picture_family)
{
	CompactShellRig rig;
	edition2::JxvGuiCtrlSetup& skins = rig.gui->use_ctrl_setup();
	auto drawn_family = [&skins] (int family)
	{
		pengui::PushButton ref;
		skins.setup_pb_131_143(ref, family);
		return draw_alone(ref);
	};
	std::vector<pengui::AlphaRGB> const all_pic = drawn_family(0);
	for (int b = 0; b <= 12; ++b)
	{
		pengui::PushButton& pb = rig.presets().use_slot_buttons() [std::size_t(b)];
		// All is drawn dimmed: compare it enabled.
		pb.enable();
		int const family = (b == 12) ? 0 : b + 1;
		EXPECT_TRUE(same_pixels(drawn_family(family), draw_alone(pb))) << b;
		if (b < 12)
		{
			EXPECT_FALSE(same_pixels(all_pic, draw_alone(pb))) << b;
		}
	}
}

// A press on a preset button loads its slot and names it in the name box;
// the disabled All button ignores clicks.
TEST(Edition2GuiPresetsBind, a_button_loads_and_names_its_slot)
{
	CompactShellRig rig;
	JxvPresetMgr& preset_mgr = rig.gui->use_preset_mgr();
	edition2::GuiPresets& p = rig.presets();
	EXPECT_EQ(&preset_mgr.use_pane_mgr(), &rig.gui->use_preset_mgr().use_pane_mgr());
	for (int slot : { 5, 11, 0 })
	{
		p.use_slot_buttons() [std::size_t(slot)].send_custom_event(0, nullptr);
		EXPECT_EQ(slot, preset_mgr.use_stld_data().get_cur_preset_nbr()) << slot;
		EXPECT_EQ(std::string(preset_mgr.use_bank() [slot].get_name()), p.use_name_tb().get_text()) << slot;
	}
}

TEST(Edition2GuiTempoHost, the_spin_follows_the_host_tempo_answer)
{
	struct Case { double can_tempo; bool host; };
	for (Case const& c : { Case { 0.0, false }, Case { -1.0, false }, Case { 0.5, true }, Case { 1.0, true } })
	{
		CompactShellRig rig(c.can_tempo);
		edition2::GuiTempo& t = rig.tempo();
		EXPECT_EQ(c.host, t.is_host_tempo()) << c.can_tempo;
		EXPECT_EQ(!c.host, t.is_spin_shown()) << c.can_tempo;
		EXPECT_EQ(c.host ? nullptr : &rig.top_left(), t.use_spin().get_group()) << c.can_tempo;
		EXPECT_EQ(!c.host, t.use_text_box().is_enable()) << c.can_tempo;
		int const nbr = rig.top_left().get_nbr_controls();
		// Asking again with the same answer changes nothing.
		t.check_tempo_ctrl();
		EXPECT_EQ(nbr, rig.top_left().get_nbr_controls()) << c.can_tempo;
	}
}

// The host's answer may change between opens: the spin leaves and comes
// back, placed where the build put it.
TEST(Edition2GuiTempoHost, the_spin_goes_and_comes_back_with_the_host)
{
	CompactShellRig rig(0.0);
	edition2::GuiTempo& t = rig.tempo();
	pengui::CtrlGroupItem& group = rig.top_left();
	Coord2D const placed = group.get_coord() + t.use_spin().get_rel_coord();
	int const nbr = group.get_nbr_controls();

	rig.dsp_host._can_tempo = 1.0;
	rig.gui->set_tempo(0);
	EXPECT_FALSE(t.is_spin_shown());
	EXPECT_EQ(nbr - 1, group.get_nbr_controls());
	EXPECT_FALSE(t.use_text_box().is_enable());

	rig.dsp_host._can_tempo = 0.0;
	ASSERT_EQ(0, rig.gui->open(nullptr));
	EXPECT_TRUE(t.is_spin_shown());
	EXPECT_EQ(nbr, group.get_nbr_controls());
	EXPECT_EQ(placed, t.use_spin().get_coord());
	EXPECT_TRUE(click_edits(t.use_text_box()));
}

// The spin is the tempo's control: it steps by 1 and 5 BPM whatever the
// skin set, and a typed tempo is clamped and shown with three decimals.
TEST(Edition2GuiTempoBind, the_spin_and_box_drive_the_tempo)
{
	CompactShellRig rig(0.0);
	edition2::GuiTempo& t = rig.tempo();
	mppi::NormalizedParamInterface& param = rig.f.dsp().get_param_ref(0);
	EXPECT_EQ(&t.use_spin(), rig.gui->use_mcl() [0].use_control());
	EXPECT_NEAR(1.0, edition2::GuiTempo::QUICK_STEP * 180, 1e-12);
	EXPECT_NEAR(5.0, edition2::GuiTempo::VERY_QUICK_STEP * 180, 1e-12);

	struct Case { char const* txt; double bpm; char const* shown; };
	for (Case const& c : { Case { "300", 240, "240.000" }, Case { "12", 60, "60.000" },
	                       Case { "99.25", 99.25, "99.250" }, Case { "abc", 99.25, "99.250" } })
	{
		t.use_text_box().set_text(c.txt);
		t.use_text_box().send_custom_event(TempoTextBoxListener::EVENT_TEXT_ENTERED, nullptr);
		EXPECT_NEAR(c.bpm, param.get_val(), 1e-3) << c.txt;
		EXPECT_STREQ(c.shown, t.use_text_box().get_text()) << c.txt;
	}
}

// A press on the spin's up arrow steps the tempo by 1 BPM, and held long
// enough by 1 and 5 more per tick, not by the skin's own steps.
TEST(Edition2GuiTempoBind, the_spin_steps_by_one_and_five_bpm)
{
	CompactShellRig rig(0.0);
	ASSERT_EQ(0, rig.gui->open(nullptr));
	pengui::Spin& spin = rig.tempo().use_spin();
	mppi::NormalizedParamInterface& param = rig.f.dsp().get_param_ref(0);
	spin.set_val_user(param.normalize_val(120), 0);
	ASSERT_NEAR(120, param.get_val(), 1e-3);

	Rect const up = rig.gui->get_pic("sp_07_up_0").get_box();
	Coord2D const p = spin.get_coord() + Coord2D((up.left + up.right) / 2, (up.top + up.bottom) / 2);
	double const t0 = sys::get_time_stamp();
	pengui::MouseClick press(Rect(p.x, p.y, p.x, p.y), p, pengui::MouseMessage::MouseState_LEFT,
	                         pengui::MouseMessage::AltKeys_NONE, pengui::MouseMessage::MouseState_RELEASED);
	spin.send_message(press);
	EXPECT_NEAR(121, param.get_val(), 1e-3);
	ASSERT_GE(spin.get_timer_id(), 0);
	// Past the quick mode's delay, then past the very quick one's.
	for (double dt : { 1.0, 3.0 })
	{
		pengui::Notify tick(spin.get_timer_id(), t0 + dt);
		spin.send_message(tick);
	}
	EXPECT_NEAR(127, param.get_val(), 1e-3);
	spin.stop_user_action();
}

// Finds a node of the setup menu by its label, in sub-menus too.
pengui::MenuNodeInterface* find_node(pengui::MenuList& list, std::string const& label)
{
	for (int i = 0; i < list.get_size(); ++i)
	{
		pengui::MenuNodeInterface* const node_ptr = list.use_node(i);
		if (node_ptr->get_label() != nullptr && label == node_ptr->get_label())
		{
			return node_ptr;
		}
		if (auto* sub_ptr = dynamic_cast<pengui::MenuList*>(node_ptr))
		{
			if (pengui::MenuNodeInterface* const found_ptr = find_node(*sub_ptr, label))
			{
				return found_ptr;
			}
		}
	}
	return nullptr;
}

TEST(Edition2GuiInfoMenu, the_setup_menu_ends_with_the_editor_entries)
{
	CompactShellRig rig;
	edition2::GuiInfo& info = rig.info();
	EXPECT_EQ(&info.use_setup_mgr(), &rig.gui->use_setup_mgr());
	pengui::MenuList& root = info.use_setup_mgr().use_root_menu();
	int const n = root.get_size();
	ASSERT_GE(n, 4);
	EXPECT_EQ(&info.use_quality_item(), root.use_node(n - 3));
	EXPECT_STREQ("High-Quality", root.use_node(n - 3)->get_label());
	EXPECT_EQ(&info.use_sample_dir_item(), root.use_node(n - 2));
	EXPECT_STREQ("Select sample directory...", root.use_node(n - 2)->get_label());
	// The Varnix panel's settings close the menu as a sub-menu.
	EXPECT_EQ(&rig.gui->use_gui_varnix().use_varnix_menu_list(), root.use_node(n - 1));
	EXPECT_STREQ("Varnix settings", root.use_node(n - 1)->get_label());

	// Oversampling shows at each open.
	rig.f.dsp().set_ovrspl(2);
	ASSERT_EQ(0, rig.gui->open(nullptr));
	EXPECT_TRUE(info.use_quality_item().is_checked());
	rig.gui->close();

	// The editor's restore takes every own entry back out.
	rig.gui->restore();
	EXPECT_EQ(n - 4, root.get_size());
}

// The root calls these whether its build reached the panels or not.
TEST(Edition2GuiInfoMenu, panels_left_uninitialised_take_the_root_calls_quietly)
{
	edition2::GuiInfo info;
	edition2::GuiTempo tempo;
	EXPECT_EQ(-1, info.post_build());
	info.update_menu_items();
	info.restore();
	info.detach_controls();
	tempo.check_tempo_ctrl();
	EXPECT_FALSE(tempo.is_spin_shown());
	EXPECT_EQ(nullptr, tempo.use_spin().get_group());
}

TEST(Edition2GuiInfoWebSiteJump, each_jump_carries_the_edition_then_its_own_query)
{
	struct Case { int type; char const* tail; };
	std::string const head =
		std::string(WebSiteJump::SITE_URL) + "jump.php?type=product&productid=117&version=304&skin=1";
	edition2::WebSiteJump jump;
	for (Case const& c : {
		Case { mppi::WebSiteJumpInterface::Type_PRODUCT_INFO, "" },
		Case { mppi::WebSiteJumpInterface::Type_UPDATE, "&action=update" },
		Case { mppi::WebSiteJumpInterface::Type_PRESET, "&action=preset" },
		Case { mppi::WebSiteJumpInterface::Type_DOCUMENTATION, "&action=documentation" },
		Case { 99, "" } })
	{
		// Rebuilt from the start at each call.
		EXPECT_EQ(head + c.tail, jump.get_url(mppi::WebSiteJumpInterface::Type(c.type))) << c.type;
	}
}

// A page kind whose query holds characters with a meaning in an address.
class OddJump : public edition2::WebSiteJump
{
public:
	std::string _var;
	std::string get_specific_var(Type) override { return _var; }
};

TEST(Edition2GuiInfoWebSiteJump, query_values_are_url_encoded)
{
	struct Case { char const* var; char const* tail; };
	std::string const head =
		std::string(WebSiteJump::SITE_URL) + "jump.php?type=product&productid=117&version=304&skin=1";
	OddJump jump;
	for (Case const& c : {
		Case { "action=a b", "&action=a%20b" },
		Case { "action=x#y?z", "&action=x%23y%3Fz" },
		Case { "action=1=2", "&action=1%3D2" },
		Case { "a=1&b=%41", "&a=1&b=%2541" },
		Case { "name=caf\xc3\xa9", "&name=caf%C3%A9" },
		Case { "&&", "" },
		Case { "flag", "&flag" } })
	{
		jump._var = c.var;
		EXPECT_EQ(head + c.tail, jump.get_url(mppi::WebSiteJumpInterface::Type_UPDATE)) << c.var;
	}
}

// The setup menu's web entries hand the address to the desktop's opener as
// one argument: here a stand-in opener that writes what it got.
TEST(Edition2GuiInfoWebSiteJump, a_web_entry_opens_its_address)
{
	CompactShellRig rig;
	plx_test::TempDir dir;
	std::string const out = dir.path() + "/opened.txt";
	{
		std::ofstream script(dir.path() + "/xdg-open");
		script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out << "'\n";
	}
	std::filesystem::permissions(dir.path() + "/xdg-open", std::filesystem::perms::owner_all);
	char const* const old_path = std::getenv("PATH");
	std::string const keep = (old_path != nullptr) ? old_path : "";
	::setenv("PATH", (dir.path() + ":" + keep).c_str(), 1);

	struct Case { char const* label; char const* tail; };
	std::string const head = std::string("1|") + WebSiteJump::SITE_URL
	                       + "jump.php?type=product&productid=117&version=304&skin=1";
	for (Case const& c : { Case { "Product info...", "" }, Case { "Documentation...", "&action=documentation" } })
	{
		auto* item_ptr = dynamic_cast<pengui::MenuItem*>(find_node(rig.gui->use_setup_mgr().use_root_menu(), c.label));
		ASSERT_NE(nullptr, item_ptr) << c.label;
		std::filesystem::remove(out);
		item_ptr->use_listener()->act();
		// The editor does not wait for the opener; the test does.
		sys::wait_url_openers();
		std::ifstream in(out);
		std::stringstream got;
		got << in.rdbuf();
		EXPECT_EQ(head + c.tail, got.str()) << c.label;
	}
	::setenv("PATH", keep.c_str(), 1);
}

}  // namespace
