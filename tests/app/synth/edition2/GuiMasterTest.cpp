// The second edition's master panel in its editor, with the Compact skin.
#include "support/Edition2RootFixture.h"

#include "synth/effects/Effect.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/panels/MidiChCtrlListener.h"
#include "synth/panels/vu_meter_fnc.h"
#include "synth/edition2/GuiMaster.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TimerMultiClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using pengui::Coord2D;
using pengui::Rect;

struct MasterRig
{
	plx_test::Edition2RootFixture f;
	edition2::GuiMaster& master = f.gui->use_gui_master();

	MasterRig() { f.gui->open(nullptr); }

	mppi::NormalizedParamInterface& hidden(int index) { return f.gui->use_hp_gui_mgr().use_param_ref(index); }
	pengui::CtrlGroupItem& group(int item) { return f.gui->use_gui_layout().use_cgi(item); }
	void type(pengui::TextBox& box, char const* text_0)
	{
		box.set_text(text_0);
		box.send_custom_event(pengui::TextBox::EVENT_TEXT_ENTERED, nullptr);
	}
	void tick_fast() { f.win.fire_timer(f.gui->use_timer_multi_client_fast().get_timer_id()); }
	void tick_slow() { f.win.fire_timer(f.gui->use_timer_multi_client_slow().get_timer_id()); }
};

// The numeric controls at the top of the right column; the volume, the
// needles and the clip LED in the right part of the top band.
TEST(Edition2GuiMasterLayout, controls_groups_places_and_boxes)
{
	MasterRig m;
	int const band = edition2::JxvGuiLayout::CgiType_TOP_RIGHT;
	int const column = edition2::JxvGuiLayout::CgiType_RIGHT_TOP;
	struct Case { pengui::ControlInterface& ctrl; int item; Coord2D pos; Rect box; };
	Case const case_arr [] =
	{
		{ m.master.use_poly_spin(), column, Coord2D(61, 52), Rect(-13, -7, 3, 8) },
		{ m.master.use_poly_tb(), column, Coord2D(11, 50), Rect(0, 0, 35, 10) },
		{ m.master.use_chn_spin(), column, Coord2D(61, 24), Rect(-13, -7, 3, 8) },
		{ m.master.use_chn_tb(), column, Coord2D(11, 22), Rect(0, 0, 35, 10) },
		{ m.master.use_panic_button(), column, Coord2D(85, 31), Rect(0, 0, 27, 32) },
		{ m.master.use_master_vol_knob(), band, Coord2D(21, 26), Rect(-25, -22, 24, 26) },
		{ m.master.use_needle(0), band, Coord2D(76, 75), Rect(-23, -59, 51, 1) },
		{ m.master.use_needle(1), band, Coord2D(156, 75), Rect(-23, -59, 51, 1) },
		{ m.master.use_clip_led(), band, Coord2D(116, 40), Rect(-8, -8, 9, 9) },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(&m.group(c.item), c.ctrl.get_group()) << c.pos.x << "," << c.pos.y;
		EXPECT_EQ(c.pos, c.ctrl.get_rel_coord());
		EXPECT_EQ(c.box, c.ctrl.get_box()) << c.pos.x << "," << c.pos.y;
		EXPECT_NE(nullptr, c.ctrl.get_listener()) << c.pos.x << "," << c.pos.y;
	}
	for (pengui::TextBox* tb_ptr : { &m.master.use_poly_tb(), &m.master.use_chn_tb() })
	{
		EXPECT_EQ(Coord2D(35, 10), tb_ptr->get_frame_size());
		EXPECT_EQ(0x101808, tb_ptr->get_font_color());
		EXPECT_EQ("a mix pane tb :", tb_ptr->get_legend());
	}
	for (int chn : { 0, 1 })
	{
		EXPECT_EQ(&m.master.use_needle(chn), m.master.use_needle_listener(chn).use_ci()) << chn;
	}
}

// The spin steps by 1/32 of its range, a little less than the 1/31 of one
// voice: a step from a whole count may round back to it, but what the box
// shows is always a whole count within 1 and 32.
TEST(Edition2GuiMasterPolyphony, the_spin_steps_within_its_limits_and_shows_whole_voices)
{
	MasterRig m;
	pengui::Spin& spin = m.master.use_poly_spin();
	mppi::NormalizedParamInterface& poly = m.hidden(edition2::GuiMaster::HIDDEN_POLYPHONY);
	EXPECT_EQ(std::to_string(int(poly.get_val())), m.master.use_poly_tb().get_text());

	struct Case { double from; double step; char const* text; };
	Case const case_arr [] =
	{
		{ 0.0, edition2::GuiMaster::POLYPHONY_STEP, "2" },
		{ 0.5, edition2::GuiMaster::POLYPHONY_STEP, "17" },
		{ 0.96875, edition2::GuiMaster::POLYPHONY_STEP, "32" },
		{ 1.0, -edition2::GuiMaster::POLYPHONY_STEP, "31" },
		{ 3.0 / 31, -edition2::GuiMaster::POLYPHONY_STEP, "3" },
	};
	for (Case const& c : case_arr)
	{
		ASSERT_TRUE(spin.set_val_user(c.from, 0));
		ASSERT_TRUE(spin.set_val_user(spin.step_val(spin.get_val(), c.step), 0));
		EXPECT_STREQ(c.text, m.master.use_poly_tb().get_text()) << c.from << " " << c.step;
		EXPECT_EQ(std::stoi(c.text), int(poly.get_val())) << c.from << " " << c.step;
	}
	// Stepping up from one voice reaches all 32 counts, none skipped.
	ASSERT_TRUE(spin.set_val_user(0.0, 0));
	int last = 1;
	for (int n = 0; n < 32; ++n)
	{
		ASSERT_TRUE(spin.set_val_user(std::min(spin.step_val(spin.get_val(), edition2::GuiMaster::POLYPHONY_STEP), 1.0), 0));
		int const voices = std::stoi(m.master.use_poly_tb().get_text());
		EXPECT_GE(voices, last) << n;
		EXPECT_LE(voices, last + 1) << n;
		EXPECT_EQ(voices, int(poly.get_val())) << n;
		last = voices;
	}
	EXPECT_EQ(32, last);
	// And down again to one voice, never below.
	for (int n = 0; n < 34; ++n)
	{
		ASSERT_TRUE(spin.set_val_user(std::max(spin.step_val(spin.get_val(), -edition2::GuiMaster::POLYPHONY_STEP), 0.0), 0));
	}
	EXPECT_STREQ("1", m.master.use_poly_tb().get_text());
	EXPECT_EQ(1, int(poly.get_val()));
}

TEST(Edition2GuiMasterPolyphony, a_typed_count_moves_the_spin_and_bad_text_brings_the_count_back)
{
	MasterRig m;
	pengui::TextBox& box = m.master.use_poly_tb();
	struct Case { char const* text; int voices; char const* shown; };
	Case const case_arr [] =
	{
		{ "8", 8, "8" }, { "64", 32, "32" }, { "0", 1, "1" }, { " 12 voices", 12, "12" }, { "x", 12, "12" },
	};
	for (Case const& c : case_arr)
	{
		m.type(box, c.text);
		EXPECT_EQ(c.voices, int(m.hidden(edition2::GuiMaster::HIDDEN_POLYPHONY).get_val())) << c.text;
		EXPECT_STREQ(c.shown, box.get_text()) << c.text;
		EXPECT_NEAR(double(m.hidden(edition2::GuiMaster::HIDDEN_POLYPHONY).get_norm_val()),
		            m.master.use_poly_spin().get_val(), 1e-6) << c.text;
	}
}

TEST(Edition2GuiMasterChannel, each_quick_step_is_one_of_the_17_channel_values)
{
	MasterRig m;
	pengui::Spin& spin = m.master.use_chn_spin();
	ASSERT_TRUE(spin.set_val_user(0.0, 0));
	EXPECT_EQ(-1, m.f.dsp().get_synth_channel());
	for (int k = 1; k <= 17; ++k)
	{
		ASSERT_TRUE(spin.set_val_user(std::min(spin.step_val(spin.get_val(), MidiChCtrlListener::STEP), 1.0), 0));
		EXPECT_EQ(std::min(k, 16) - 1, m.f.dsp().get_synth_channel()) << k;
	}
	m.tick_slow();
	EXPECT_STREQ("CH 16", m.master.use_chn_tb().get_text());
	m.type(m.master.use_chn_tb(), "omni");
	EXPECT_EQ(-1, m.f.dsp().get_synth_channel());
}

TEST(Edition2GuiMasterVolume, the_knob_shows_the_stored_volume_from_the_build_and_sets_it)
{
	MasterRig m;
	mppi::NormalizedParamInterface& vol = m.hidden(edition2::GuiMaster::HIDDEN_MASTER_VOL);
	EXPECT_NEAR(double(vol.get_norm_val()), m.master.use_master_vol_knob().get_val(), 1e-6);
	ASSERT_TRUE(m.master.use_master_vol_knob().set_val_user(0.25, 0));
	EXPECT_NEAR(0.25, double(vol.get_norm_val()), 1e-6);
}

TEST(Edition2GuiMasterMeters, the_needles_show_the_output_at_the_fast_tick)
{
	MasterRig m;
	m.tick_fast();
	EXPECT_EQ(0.0, m.master.use_needle(0).get_val());
	m.f.dsp_f.note_on(0, 60);
	std::vector<float> out;
	m.f.dsp_f.render(out, 4096);
	float const peak = m.f.dsp().use_effect().get_peak_out_val(0);
	ASSERT_GT(peak, 0.0f);
	m.tick_fast();
	EXPECT_NEAR(vu_meter_fnc::compute_pos_output(peak), m.master.use_needle(0).get_val(), 1e-9);
	EXPECT_GT(m.master.use_needle(1).get_val(), 0.0);
}

TEST(Edition2GuiMasterLife, construction_then_destruction_without_init_is_clean)
{
	edition2::GuiMaster master;
	master.stop_led_timer();
	EXPECT_EQ(-2, master.use_chn_tb_listener().get_shown_chn());
}

}  // namespace
