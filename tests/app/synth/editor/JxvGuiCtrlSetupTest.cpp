/*
 * Pins down what skin setup functions write into a blank pengui control: picture frames, control
 * box and top layer. The tests take the setup object from the editor of a GuiRootFixture, apply a
 * setup function to a fresh control and read the result back through the control's getters. Skins
 * of the same kind sit in tables that pair a member function pointer with expected values, so
 * adding such a skin means adding a row. The last test also opens the editor, to see which timers
 * run in the fixture's window.
 */
#include "app/synth/support/GuiRootFixture.h"

#include "synth/panels/GuiMaster.h"
#include "synth/editor/GuiOscilloMgr.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

#include "pengui/Diode.h"
#include "pengui/Fader.h"
#include "pengui/FlipFlop.h"
#include "pengui/Knob.h"
#include "pengui/PicLayer.h"
#include "pengui/PushButton.h"
#include "pengui/Spin.h"
#include "pengui/Switch.h"
#include "pengui/TimerMultiClient.h"
#include "pengui/VuMeterNeedle.h"

#include <gtest/gtest.h>

#include <map>

#include <functional>

namespace
{

using plx_test::GuiRootFixture;
using Skins = JxvGuiCtrlSetup;

// Boxes may start at negative coordinates: kn_56 runs from -14 to 15, so the origin lies inside
// the picture and not at its corner. The sides are compared one by one so that a failure tells
// which one moved, and the name tells which table row it was.
void expect_ctrl_box(pengui::ControlInterface const& ctrl, pengui::Rect const& box, char const* name)
{
	EXPECT_EQ(box.left, ctrl.get_box().left) << name;
	EXPECT_EQ(box.top, ctrl.get_box().top) << name;
	EXPECT_EQ(box.right, ctrl.get_box().right) << name;
	EXPECT_EQ(box.bottom, ctrl.get_box().bottom) << name;
}

TEST(JxvGuiCtrlSetupSkins, push_buttons_and_flip_flops)
{
	GuiRootFixture f;
	Skins& s = f.gui->use_ctrl_setup();
	// The call below is written (s.*c.fnc)(pb) because a function call binds tighter than .* does;
	// without the first parentheses it would not compile.
	struct PbCase { char const* name; void (Skins::*fnc)(pengui::PushButton&); pengui::Rect box; };
	PbCase const pb_cases [] = {
		{ "pb_197", &Skins::setup_pb_197, { 0, 0, 11, 61 } },
		{ "pb_199", &Skins::setup_pb_199, { -15, -4, 17, 29 } },
		{ "pb_201", &Skins::setup_pb_201, { -9, -10, 15, 59 } },
		{ "pb_226", &Skins::setup_pb_226, { -7, -6, 34, 20 } },
		{ "pb_227", &Skins::setup_pb_227, { -8, -6, 54, 20 } },
		{ "pb_228", &Skins::setup_pb_228, { -8, -6, 35, 20 } },
		{ "pb_229", &Skins::setup_pb_229, { -1, -1, 9, 9 } },
		{ "pb_230", &Skins::setup_pb_230, { 0, -1, 9, 9 } },
		{ "pb_231", &Skins::setup_pb_231, { 0, 0, 23, 14 } },
		{ "pb_232", &Skins::setup_pb_232, { 0, 0, 27, 17 } },
		{ "pb_233", &Skins::setup_pb_233, { 0, 0, 37, 19 } },
		{ "pb_247", &Skins::setup_pb_247, { 0, 0, 11, 106 } },
	};
	for (PbCase const& c : pb_cases)
	{
		// A new control per row, so that nothing set by the previous skin can satisfy the checks
		// of the next one.
		pengui::PushButton pb;
		(s.*c.fnc)(pb);
		EXPECT_EQ(2, pb.get_nbr_button_frames()) << c.name;
		expect_ctrl_box(pb, c.box, c.name);
		EXPECT_EQ(3, pb.get_top_layer_nbr_pic()) << c.name;
		EXPECT_EQ(0, pb.get_cur_top_layer_pic()) << c.name;
	}

	// The frame count is a column here because it varies between flip-flops: 2 for ff_66 and
	// ff_74, 6 for ff_67 to ff_70.
	struct FfCase { char const* name; void (Skins::*fnc)(pengui::FlipFlop&); int frames; pengui::Rect box; };
	FfCase const ff_cases [] = {
		{ "ff_66", &Skins::setup_ff_66, 2, { 0, 0, 36, 18 } },
		{ "ff_67", &Skins::setup_ff_67, 6, { -2, -1, 11, 11 } },
		{ "ff_68", &Skins::setup_ff_68, 6, { -2, -1, 11, 10 } },
		{ "ff_69", &Skins::setup_ff_69, 6, { -2, -1, 11, 11 } },
		{ "ff_70", &Skins::setup_ff_70, 6, { -2, -1, 11, 11 } },
		{ "ff_74", &Skins::setup_ff_74, 2, { 0, 0, 14, 14 } },
	};
	for (FfCase const& c : ff_cases)
	{
		pengui::FlipFlop ff;
		(s.*c.fnc)(ff);
		EXPECT_EQ(c.frames, ff.get_nbr_button_frames()) << c.name;
		expect_ctrl_box(ff, c.box, c.name);
		EXPECT_EQ(3, ff.get_top_layer_nbr_pic()) << c.name;
		EXPECT_EQ(0, ff.get_cur_top_layer_pic()) << c.name;
	}
}

TEST(JxvGuiCtrlSetupSkins, knobs_fader_switch_spin)
{
	GuiRootFixture f;
	Skins& s = f.gui->use_ctrl_setup();
	// The flag must not alter the geometry: both values have to give the same frames, highlight,
	// box and top layer.
	for (bool sel : { false, true })
	{
		pengui::Knob kn;
		s.setup_kn_56(kn, sel);
		EXPECT_EQ(30, kn.get_nbr_button_frames());
		EXPECT_TRUE(kn.has_highlight_pic(0));
		expect_ctrl_box(kn, { -14, -15, 15, 17 }, "kn_56");
		EXPECT_EQ(3, kn.get_top_layer_nbr_pic());
		EXPECT_EQ(0, kn.get_cur_top_layer_pic());
	}
	pengui::Knob kn58;
	s.setup_kn_58(kn58);
	EXPECT_EQ(10, kn58.get_nbr_button_frames());
	// In contrast to kn_56, this knob has neither a highlight picture nor a top layer.
	EXPECT_FALSE(kn58.has_highlight_pic(0));
	expect_ctrl_box(kn58, { -35, -34, 37, 41 }, "kn_58");
	EXPECT_EQ(0, kn58.get_top_layer_nbr_pic());

	pengui::Fader fd;
	s.setup_fd_37(fd);
	expect_ctrl_box(fd, { -8, -4, 11, 78 }, "fd_37");
	EXPECT_EQ(3, fd.get_top_layer_nbr_pic());

	pengui::Switch sw;
	s.setup_sw_50(sw);
	EXPECT_EQ(3, sw.get_nbr_buttons());
	expect_ctrl_box(sw, { -27, 0, 27, 28 }, "sw_50");
	EXPECT_EQ(3, sw.get_top_layer_nbr_pic());

	pengui::Spin sp;
	s.setup_sp_11(sp);
	expect_ctrl_box(sp, { -4, 0, 5, 16 }, "sp_11");
	EXPECT_EQ(0, sp.get_top_layer_nbr_pic());
}

TEST(JxvGuiCtrlSetupSkins, layers_led_and_meters)
{
	GuiRootFixture f;
	Skins& s = f.gui->use_ctrl_setup();
	struct PlCase { char const* name; void (Skins::*fnc)(pengui::PicLayer&); int nbr; pengui::Rect box; };
	for (PlCase const& c : { PlCase { "pl_09", &Skins::setup_pl_09, 7, { -2, -11, 98, 44 } },
	                         PlCase { "pl_10", &Skins::setup_pl_10, 4, { 0, 0, 16, 12 } } })
	{
		pengui::PicLayer pl;
		(s.*c.fnc)(pl);
		// Fatal on mismatch, because the loop below asks for the alpha of pictures up to c.nbr -
		// 1.
		ASSERT_EQ(c.nbr, pl.get_nbr_pic()) << c.name;
		for (int i = 0; i < c.nbr; ++i)
		{
			// Alpha 0 is fully transparent, so a freshly set up layer shows nothing until one of
			// its pictures is raised.
			EXPECT_EQ(0.0f, pl.get_alpha(i)) << c.name << " " << i;
		}
		expect_ctrl_box(pl, c.box, c.name);
		EXPECT_EQ(0, pl.get_top_layer_nbr_pic()) << c.name;
	}

	pengui::Diode led;
	s.setup_clipping_led(led);
	EXPECT_EQ(5, led.get_nbr_button_frames());
	expect_ctrl_box(led, { -14, -13, 15, 15 }, "ff_71");

	pengui::VuMeterNeedle vn09;
	pengui::VuMeterNeedle vn10;
	s.setup_vn_09(vn09);
	s.setup_vn_10(vn10);
	expect_ctrl_box(vn09, { -43, -63, 36, 6 }, "vn_09");
	expect_ctrl_box(vn10, { -42, -58, 41, 8 }, "vn_10");
	// The meters start no timer of their own, even while the editor is open.
	ASSERT_EQ(0, f.gui->open(nullptr));
	EXPECT_EQ(-1, vn09.get_timer_id());
	EXPECT_EQ(-1, vn10.get_timer_id());
	// Only the editor's two shared timers, the scopes' own and the master
	// panel's clip LED's run.
	std::map<int, double> const& running = f.win.get_running_timers();
	// The count and the lookups work together: with four distinct ids found among exactly four
	// running timers, there is no room for a timer started by a meter.
	EXPECT_EQ(4u, running.size());
	for (int id : { f.gui->use_timer_multi_client_slow().get_timer_id(), f.gui->use_timer_multi_client_fast().get_timer_id(),
	                f.gui->use_oscillo_mgr().get_timer_id(), f.gui->use_gui_master().use_clip_led().get_timer_id() })
	{
		EXPECT_EQ(1u, running.count(id)) << id;
	}
	f.gui->close();
	// The meters are declared after the fixture and so are destroyed before it. Taking them off
	// the shared fast timer here keeps its client list from referring to dead objects.
	f.gui->use_timer_multi_client_fast().remove_client(vn09);
	f.gui->use_timer_multi_client_fast().remove_client(vn10);
}

}  // namespace
