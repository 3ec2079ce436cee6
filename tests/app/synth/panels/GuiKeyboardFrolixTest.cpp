#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/KbdSentLog.h"
#include "lib/pengui/ManualClock.h"

#include "synth/panels/GuiEffect.h"
#include "synth/panels/GuiKeyboardFrolix.h"
#include "synth/panels/GuiVarnix.h"
#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/editor/JxvPresetMgr.h"

#include "mppi/midi/MidiReceiverInterface.h"
#include "mppi/varnix/VarnLedMgrInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/TimerMultiClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{

using plx_test::GuiRootFixture;
using plx_test::KbdSentLog;
using pengui::Coord2D;

// The editor built and open, its keyboard panel at hand.
struct KbdPanelRig
{
	GuiRootFixture f;
	GuiKeyboardFrolix& kbd = f.gui->use_gui_effect().use_gui_keyboard();
	pengui::CtrlGroupItem& keys_group = f.gui->use_gui_layout().use_cgi(2);

	explicit KbdPanelRig(bool open_flag = true)
	{
		if (open_flag)
		{
			f.gui->open(nullptr);
		}
	}
	void fast_tick()
	{
		f.win.fire_timer(f.gui->use_timer_multi_client_fast().get_timer_id());
	}
	void render_block()
	{
		std::vector<float> out;
		f.dsp_f.render(out, 64);
	}
	pengui::PianoKeyboard::KeyInfo const& key_of_note(int note)
	{
		return *kbd.use_piano().get_key_info(kbd.get_key_index(note - GuiKeyboardFrolix::FIRST_NOTE));
	}
	// A window point near the left edge of the key of a note, dy below the
	// keys' top.
	Coord2D point_on(int note, int dy)
	{
		return kbd.use_piano().get_coord() + Coord2D(GuiKeyboardFrolix::compute_key_pos_for_note(note) + 2, dy);
	}
};

bool is_black(int shape)
{
	return shape >= GuiKeyboardFrolix::SHAPE_BLACK;
}

TEST(GuiKeyboardFrolixKeys, every_note_from_12_to_119_has_its_shape_place_and_key)
{
	KbdPanelRig rig(false);
	rig.kbd.set_varnix_offset(0);   // no key in the zone
	pengui::PianoKeyboard& piano = rig.kbd.use_piano();
	ASSERT_EQ(GuiKeyboardFrolix::NBR_KEYS, piano.get_nbr_keys());

	struct Case { int note; int shape; int x; int key; };
	Case const case_arr [] =
	{
		{ 12, 0, 0, 45 },       // the lowest C, first white key
		{ 13, 7, 5, 0 },        // the first black key
		{ 14, 1, 11, 46 },
		{ 23, 6, 64, 51 },
		{ 24, 0, 76, 52 },
		{ 66, 9, 4 * 76 + 38, 22 },
		{ 118, 11, 8 * 76 + 60, 44 },   // the last black key
		{ 119, 6, 8 * 76 + 64, 107 },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(c.key, rig.kbd.get_key_index(c.note - 12)) << c.note;
		pengui::PianoKeyboard::KeyInfo const& info = rig.key_of_note(c.note);
		EXPECT_EQ(c.shape, info.type) << c.note;
		EXPECT_EQ(-1, info.overlay_type) << c.note;
		EXPECT_EQ(c.x, info.x) << c.note;
		EXPECT_EQ(c.note, info.note_code) << c.note;
	}

	// Every note once; black keys take the indexes 0 to 44, in note order.
	std::vector<int> seen(GuiKeyboardFrolix::NBR_KEYS, 0);
	int last_black = -1;
	int last_white = 44;
	for (int note = 12; note <= 119; ++note)
	{
		int const key = rig.kbd.get_key_index(note - 12);
		ASSERT_LT(key, GuiKeyboardFrolix::NBR_KEYS) << note;
		++seen [std::size_t(key)];
		pengui::PianoKeyboard::KeyInfo const& info = *piano.get_key_info(key);
		EXPECT_EQ(note, info.note_code);
		EXPECT_EQ(GuiKeyboardFrolix::_octave_arr [note % 12]._shape, info.type);
		EXPECT_EQ(0, info.y);
		int& last = is_black(info.type) ? last_black : last_white;
		EXPECT_EQ(last + 1, key) << note;
		last = key;
		EXPECT_LE(info.x + 11, GuiKeyboardFrolix::KBD_W) << note;
	}
	EXPECT_EQ(std::vector<int>(GuiKeyboardFrolix::NBR_KEYS, 1), seen);
	EXPECT_EQ(44, last_black);
	EXPECT_EQ(GuiKeyboardFrolix::NO_KEY, rig.kbd.get_key_index(108));
	EXPECT_EQ(GuiKeyboardFrolix::NO_KEY, rig.kbd.get_key_index(-1));
}

TEST(GuiKeyboardFrolixKeys, key_types_take_their_pictures_in_chromatic_order)
{
	struct Case { int type; int pic; };
	Case const case_arr [] =
	{
		{ 0, 202 }, { 7, 203 }, { 1, 204 }, { 6, 213 }, { 11, 212 },
		{ 12, 214 }, { 19, 215 }, { 18, 225 },
		{ 24, 235 }, { 35, 245 }, { 30, 246 },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(c.pic, GuiKeyboardFrolix::_pb_nbr_arr [std::size_t(c.type)]) << c.type;
	}
}

// A click high on D, G or A lands on a black key; lower on a white key the
// velocity comes from the box 24 to 47, in each of the three looks.
TEST(GuiKeyboardFrolixKeys, clicks_find_the_key_and_its_velocity_in_every_look)
{
	KbdPanelRig rig;
	KbdSentLog log;
	rig.kbd.use_kbd_mgr().set_midi_receiver_interface(log);
	rig.kbd.set_varnix_offset(5);   // notes 60 to 71: zone and overlay looks
	struct Case { int note; int dy; char const* played; float velo; };
	Case const case_arr [] =
	{
		{ 50, 10, "on 49", 2.0f * 10 / 27 },   // high on D: the C sharp
		{ 50, 35, "on 50", 2.0f * 11 / 23 },
		{ 55, 35, "on 55", 2.0f * 11 / 23 },   // G
		{ 62, 35, "on 62", 2.0f * 11 / 23 },   // D in the zone
		{ 69, 46, "on 69", 2.0f * 22 / 23 },   // A in the zone, at the bottom
		{ 60, 10, "on 60", 2.0f * 9 / 46 },    // C takes clicks from its top
		{ 12, 5, "on 12", 2.0f * 4 / 46 },
		{ 119, 30, "on 119", 2.0f * 29 / 46 },
	};
	for (Case const& c : case_arr)
	{
		log._log.clear();
		rig.f.win.mouse_down(rig.point_on(c.note, c.dy), 1, 0);
		rig.f.win.mouse_up(rig.point_on(c.note, c.dy), 0);
		ASSERT_EQ(2u, log._log.size()) << c.note << " " << c.dy;
		EXPECT_EQ(c.played, log._log [0]) << c.note << " " << c.dy;
		EXPECT_NEAR(c.velo, log._last_velo, 1e-5) << c.note << " " << c.dy;
	}
	// The keys' area reaches one pixel beyond the keys.
	EXPECT_EQ(pengui::Rect(-1, -1, 685, 60), rig.kbd.use_piano().get_box());
}

TEST(GuiKeyboardFrolixZone, the_zone_follows_the_offset)
{
	struct Case { int offset; int first_zone_note; int zone_x; };
	Case const case_arr [] =
	{
		{ 0, -1, 0 },      // no key shown in the zone, zone at the left end
		{ -1, -1, 0 },
		{ 1, 12, 0 },
		{ 5, 60, 304 },
		{ 9, 108, 608 },
		{ 10, -1, 684 },   // right of the last key
		{ 12, -1, 684 },
		{ 5, 60, 304 },
	};
	KbdPanelRig rig;
	for (Case const& c : case_arr)
	{
		rig.kbd.set_varnix_offset(c.offset);
		EXPECT_EQ(c.offset, rig.kbd.get_varnix_offset());
		for (int note = 12; note <= 119; ++note)
		{
			int const shape = GuiKeyboardFrolix::_octave_arr [note % 12]._shape;
			bool const zone_flag = c.first_zone_note >= 0 && note >= c.first_zone_note && note < c.first_zone_note + 12;
			pengui::PianoKeyboard::KeyInfo const& info = rig.key_of_note(note);
			EXPECT_EQ(zone_flag ? 12 + shape : shape, info.type) << c.offset << " " << note;
			EXPECT_EQ(zone_flag ? 24 + shape : -1, info.overlay_type) << c.offset << " " << note;
		}
		Coord2D const origin(37 + c.zone_x, 11);
		EXPECT_EQ(origin, rig.kbd.get_zone_origin()) << c.offset;
		EXPECT_EQ(origin, rig.kbd.use_zone_layer().get_rel_coord());
		EXPECT_EQ(origin + Coord2D(5, 27), rig.kbd.use_preset_button(0).get_rel_coord());
		EXPECT_EQ(origin + Coord2D(10, 19), rig.kbd.use_preset_button(1).get_rel_coord());
		EXPECT_EQ(origin + Coord2D(10 + 3 * 11, 19), rig.kbd.use_preset_button(6).get_rel_coord());
		EXPECT_EQ(origin + Coord2D(5 + 6 * 11, 27), rig.kbd.use_preset_button(11).get_rel_coord());
		EXPECT_EQ(origin + Coord2D(30, 4), rig.kbd.use_preset_button(12).get_rel_coord());
		EXPECT_EQ(origin + Coord2D(13, 4), rig.kbd.use_store_button().get_rel_coord());
	}
}

TEST(GuiKeyboardFrolixZone, the_mode_picks_the_layer_and_the_preset_controls)
{
	KbdPanelRig rig;
	int const nbr_base = rig.keys_group.get_nbr_controls();
	int const nbr_preset_ctrl = rig.kbd.get_nbr_preset_buttons() + 1;
	EXPECT_EQ(13, rig.kbd.get_nbr_preset_buttons());
	for (int mode : { 2, 3, 4, 5, 6, 1, 0, 7, -1, 6 })
	{
		rig.kbd.set_varnix_mode(mode);
		bool const shown_flag = mode <= 1;
		EXPECT_EQ(shown_flag, rig.kbd.is_preset_ctrl_shown()) << mode;
		EXPECT_EQ(nbr_base - (shown_flag ? 0 : nbr_preset_ctrl), rig.keys_group.get_nbr_controls()) << mode;
		EXPECT_EQ(shown_flag, rig.kbd.use_store_button().get_group() == &rig.keys_group) << mode;
		EXPECT_EQ(shown_flag, rig.kbd.use_preset_button(12).get_group() == &rig.keys_group) << mode;
		for (int layer = 0; layer < GuiKeyboardFrolix::NBR_MODES; ++layer)
		{
			EXPECT_EQ(layer == mode ? 1.0f : 0.0f, rig.kbd.use_zone_layer().get_alpha(layer)) << mode;
		}
	}
}

TEST(GuiKeyboardFrolixZone, setting_the_same_mode_or_offset_again_redraws_nothing)
{
	KbdPanelRig rig;
	rig.kbd.set_varnix_offset(4);
	rig.kbd.set_varnix_mode(3);
	rig.f.win.redraw_pending();
	ASSERT_TRUE(rig.f.win.get_pending_zones().empty());
	rig.kbd.set_varnix_offset(4);
	rig.kbd.set_varnix_mode(3);
	EXPECT_TRUE(rig.f.win.get_pending_zones().empty());
	rig.kbd.set_varnix_offset(3);
	EXPECT_FALSE(rig.f.win.get_pending_zones().empty());
}

TEST(GuiKeyboardFrolixBuild, starting_state_of_the_controls)
{
	KbdPanelRig rig(false);
	GuiKeyboardFrolix& kbd = rig.kbd;
	// The Varnix panel's build reported the parameters' mode and offset.
	EXPECT_EQ(0, kbd.get_varnix_mode());
	EXPECT_EQ(EngineEdition()._varn_key_offset, kbd.get_varnix_offset());
	EXPECT_EQ(12, rig.key_of_note(12).type);
	EXPECT_EQ(0, rig.key_of_note(24).type);
	EXPECT_TRUE(kbd.is_zone_layer_shown());
	EXPECT_TRUE(kbd.is_preset_ctrl_shown());
	EXPECT_EQ(&rig.keys_group, kbd.use_zone_layer().get_group());
	EXPECT_EQ(GuiKeyboardFrolix::NBR_MODES, kbd.use_zone_layer().get_nbr_pic());
	EXPECT_EQ(1.0f, kbd.use_zone_layer().get_alpha(0));
	EXPECT_EQ(0.5, kbd.use_pitch_wheel().get_val());
	EXPECT_FALSE(kbd.use_preset_button(12).is_enable());
	EXPECT_TRUE(kbd.use_preset_button(0).is_enable());
	EXPECT_EQ(&rig.keys_group, kbd.use_name_box().get_group());
	EXPECT_EQ(Coord2D(604, 132), kbd.use_name_box().get_rel_coord());
	EXPECT_EQ(&kbd.use_kbd_mgr(), rig.f.gui->use_kbd_mgr());
	// Every preset control has its preset pane listener.
	for (int i = 0; i < kbd.get_nbr_preset_buttons(); ++i)
	{
		EXPECT_NE(nullptr, kbd.use_preset_button(i).get_listener()) << i;
	}
	EXPECT_NE(nullptr, kbd.use_store_button().get_listener());
	EXPECT_NE(nullptr, kbd.use_name_box().get_listener());
	// The zone layer never takes a click: the keys under it do.
	EXPECT_FALSE(kbd.use_zone_layer().check_point(kbd.use_zone_layer().get_coord() + Coord2D(10, 10)));
}

// The preset buttons over the zone are the preset pane's slots: a press
// loads the slot and names it in the panel's name box.
TEST(GuiKeyboardFrolixPresets, a_preset_button_loads_its_slot_and_names_it)
{
	KbdPanelRig rig;
	JxvPresetMgr& preset_mgr = rig.f.gui->use_preset_mgr();
	for (int slot : { 2, 11, 0 })
	{
		rig.kbd.use_preset_button(slot).send_custom_event(0, nullptr);
		EXPECT_EQ(slot, preset_mgr.use_stld_data().get_cur_preset_nbr()) << slot;
		EXPECT_EQ(std::string(preset_mgr.use_bank() [slot].get_name()), rig.kbd.use_name_box().get_text()) << slot;
	}
}

// The followers hear the Varnix knobs, whoever moves them, until restore.
TEST(GuiKeyboardFrolixZone, the_varnix_knobs_move_the_zone_until_restore)
{
	KbdPanelRig rig;
	JxvHPGuiMgr& hp = rig.f.gui->use_hp_gui_mgr();
	pengui::Knob& mode_knob = rig.f.gui->use_varnix_ctrl_mode()._ctrl;
	pengui::Knob& offset_knob = rig.f.gui->use_varnix_ctrl_offset()._ctrl;
	mode_knob.set_val_user(hp.use_param_ref(JXVarnixDsp::HiddenParam_KBD_MODE).normalize_val(3), 200);
	EXPECT_EQ(3, rig.kbd.get_varnix_mode());
	EXPECT_FALSE(rig.kbd.is_preset_ctrl_shown());
	offset_knob.set_val_auto(0.6, 0);   // octave 5
	EXPECT_EQ(5, rig.kbd.get_varnix_offset());
	EXPECT_EQ(12, rig.key_of_note(60).type);

	rig.f.gui->restore();
	offset_knob.set_val_auto(0.3, 0);
	mode_knob.set_val_auto(0.0, 0);
	EXPECT_EQ(5, rig.kbd.get_varnix_offset());
	EXPECT_EQ(3, rig.kbd.get_varnix_mode());
}

TEST(GuiKeyboardFrolixHold, turning_hold_off_releases_the_held_keys)
{
	KbdPanelRig rig;
	KbdSentLog log;
	rig.kbd.use_kbd_mgr().set_midi_receiver_interface(log);
	pengui::FlipFlop& hold = rig.kbd.use_hold_button();
	hold.set_val_user(1, 200);
	EXPECT_TRUE(log._log.empty());
	// In toggle mode a click holds the key; a second one releases it.
	rig.f.win.mouse_down(rig.point_on(60, 40), 1, 0);
	rig.f.win.mouse_up(rig.point_on(60, 40), 0);
	rig.f.win.mouse_down(rig.point_on(64, 40), 1, 0);
	rig.f.win.mouse_up(rig.point_on(64, 40), 0);
	rig.f.win.mouse_down(rig.point_on(64, 40), 1, 0);
	rig.f.win.mouse_up(rig.point_on(64, 40), 0);
	EXPECT_EQ((std::vector<std::string> { "on 60", "on 64", "off 64" }), log._log);
	log._log.clear();
	hold.set_val_user(0, 200);
	EXPECT_EQ((std::vector<std::string> { "cc 123 0" }), log._log);
}

// A drag on a wheel's button: press, pull it up, let the drag follow.
void pull_wheel_up(KbdPanelRig& rig, pengui::Fader& wheel, int nbr_px)
{
	float bx = 0;
	float by = 0;
	wheel.get_button_pos(bx, by);
	Coord2D const hot = wheel.get_coord() + Coord2D(int(bx), int(by)) - Coord2D(6, 3);
	rig.f.win.mouse_down(hot, 1, 0);
	rig.f.win.mouse_moved(hot - Coord2D(0, nbr_px));
	for (int k = 0; k < 40; ++k)
	{
		pengui_test::ManualClock::advance(0.03);
		for (auto const& [id, period] : std::map<int, double>(rig.f.win.get_running_timers()))
		{
			rig.f.win.fire_timer(id);
		}
	}
}

// A player's pitch wheel springs back to the centre when let go, and says
// so: no bend is left sounding. The mod wheel stays where it is left.
TEST(GuiKeyboardFrolixWheels, the_pitch_wheel_springs_back_when_let_go_and_the_mod_wheel_stays)
{
	pengui_test::ManualClock clock(100);
	KbdPanelRig rig;
	pengui::Fader& pitch = rig.kbd.use_pitch_wheel();
	pull_wheel_up(rig, pitch, 30);
	EXPECT_GT(pitch.get_val(), 0.55);
	EXPECT_GT(rig.kbd.use_kbd_mgr().get_bend_pos(), 0.0f);
	float bx = 0;
	float by = 0;
	pitch.get_button_pos(bx, by);
	rig.f.win.mouse_up(pitch.get_coord() + Coord2D(int(bx), int(by)), 0);
	EXPECT_EQ(0.5, pitch.get_val());
	EXPECT_EQ(0.0f, rig.kbd.use_kbd_mgr().get_bend_pos());
	// The drag does not settle afterwards where the pointer left it.
	pengui_test::ManualClock::advance(0.03);
	for (auto const& [id, period] : std::map<int, double>(rig.f.win.get_running_timers()))
	{
		rig.f.win.fire_timer(id);
	}
	EXPECT_EQ(0.5, pitch.get_val());

	pengui::Fader& mod = rig.kbd.use_mod_wheel();
	pull_wheel_up(rig, mod, 30);
	double const mod_val = mod.get_val();
	EXPECT_GT(mod_val, 0.05);
	mod.get_button_pos(bx, by);
	rig.f.win.mouse_up(mod.get_coord() + Coord2D(int(bx), int(by)), 0);
	EXPECT_NEAR(mod_val, mod.get_val(), 0.02);
}

// The keys play through the DSP part's receiver for the editor: the note
// comes back from the audio thread and shows at the next tick.
TEST(GuiKeyboardFrolixMidi, a_key_played_reaches_the_dsp_part_and_comes_back)
{
	KbdPanelRig rig;
	mppi::MidiGuiKeyboardMgr& mgr = rig.kbd.use_kbd_mgr();
	rig.f.win.mouse_down(rig.point_on(60, 40), 1, 0);
	rig.fast_tick();
	EXPECT_FALSE(mgr.get_key_state(60));
	rig.render_block();
	EXPECT_FALSE(mgr.get_key_state(60));
	rig.fast_tick();
	EXPECT_TRUE(mgr.get_key_state(60));
	rig.f.win.mouse_up(rig.point_on(60, 40), 0);
	rig.render_block();
	rig.fast_tick();
	EXPECT_FALSE(mgr.get_key_state(60));
	EXPECT_FALSE(rig.key_of_note(60).pressed_flag);
}

TEST(GuiKeyboardFrolixMidi, a_note_from_the_host_lights_its_key_at_the_next_tick)
{
	KbdPanelRig rig;
	rig.f.dsp_f.note_on(0, 70);
	EXPECT_FALSE(rig.key_of_note(70).pressed_flag);
	rig.fast_tick();
	EXPECT_TRUE(rig.key_of_note(70).pressed_flag);
	rig.f.dsp_f.note_off(0, 70);
	rig.fast_tick();
	EXPECT_FALSE(rig.key_of_note(70).pressed_flag);

	// With the editor closed nothing is reported.
	rig.f.gui->close();
	rig.f.dsp_f.note_on(0, 72);
	rig.f.gui->open(nullptr);
	rig.fast_tick();
	EXPECT_FALSE(rig.key_of_note(72).pressed_flag);
}

TEST(GuiKeyboardFrolixLeds, zone_keys_take_the_varnix_led_levels_at_each_tick)
{
	KbdPanelRig rig;
	mppi::VarnLedMgrInterface& led_mgr = rig.f.dsp_f.dsp->use_led_mgr();
	rig.kbd.set_varnix_offset(5);
	led_mgr.reset_async(3);
	rig.render_block();
	ASSERT_GT(led_mgr.get_key_led_value(3), 0.0f);
	rig.fast_tick();
	for (int i = 0; i < 12; ++i)
	{
		EXPECT_EQ(led_mgr.get_key_led_value(i), rig.key_of_note(60 + i).overlay_intensity) << i;
	}
	EXPECT_EQ(0.0f, rig.key_of_note(51).overlay_intensity);

	// Unchanged levels redraw nothing.
	rig.f.win.redraw_pending();
	rig.fast_tick();
	EXPECT_TRUE(rig.f.win.get_pending_zones().empty());

	// The zone moved: its new keys take the same levels at the next tick.
	rig.kbd.set_varnix_offset(6);
	rig.fast_tick();
	for (int i = 0; i < 12; ++i)
	{
		EXPECT_EQ(led_mgr.get_key_led_value(i), rig.key_of_note(72 + i).overlay_intensity) << i;
	}
	rig.kbd.set_varnix_offset(5);

	// No key lies in the zone of offset 0: nothing is touched.
	rig.kbd.set_varnix_offset(0);
	led_mgr.reset_async(5);
	rig.render_block();
	rig.f.win.redraw_pending();
	rig.fast_tick();
	EXPECT_TRUE(rig.f.win.get_pending_zones().empty());
	for (int note = 12; note < 24; ++note)
	{
		EXPECT_EQ(0.0f, rig.key_of_note(note).overlay_intensity) << note;
	}
}

// The audio thread reports host notes while the editor's timer shows them.
TEST(GuiKeyboardFrolixThreads, host_notes_and_the_fast_timer_run_side_by_side)
{
	KbdPanelRig rig;
	JXVarnixDsp& dsp = *rig.f.dsp_f.dsp;
	std::atomic<bool> done_flag { false };
	std::thread audio([&dsp, &done_flag] () {
		for (int n = 0; n < 3000; ++n)
		{
			int const note = 12 + n % 108;
			dsp.send_midi_note_on(0, note, float(note), 0, 1, true);
			if (n < 2900)
			{
				dsp.send_midi_note_off(0, note, 1);
			}
			dsp.send_midi_cc(0, 1, n % 128);
		}
		dsp.send_midi_cc(0, 1, 64);
		done_flag.store(true);
	});
	while (!done_flag.load())
	{
		rig.fast_tick();
	}
	audio.join();
	rig.fast_tick();
	int nbr_pressed = 0;
	for (int note = 12; note <= 119; ++note)
	{
		nbr_pressed += rig.key_of_note(note).pressed_flag ? 1 : 0;
	}
	EXPECT_EQ(100, nbr_pressed);
	EXPECT_DOUBLE_EQ(0.5, rig.kbd.use_mod_wheel().get_val());
}

}  // namespace
