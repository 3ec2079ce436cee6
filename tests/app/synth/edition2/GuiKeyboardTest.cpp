// The second edition's keyboard panel in its editor, with the Compact skin.
#include "support/Edition2RootFixture.h"
#include "app/synth/support/KbdSentLog.h"

#include "synth/engine/JXVarnixDsp.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/edition2/GuiEffect.h"
#include "synth/edition2/GuiKeyboard.h"
#include "synth/edition2/GuiVarnix.h"
#include "synth/edition2/JxvGuiLayout.h"
#include "synth/edition2/skin/JxvGuiRscCompact.h"

#include "mppi/midi/MidiReceiverInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TimerMultiClient.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using plx_test::KbdSentLog;
using pengui::Coord2D;
using pengui::Rect;

// A Varnix LED manager whose levels the test sets.
class LedFake : public mppi::VarnLedMgrInterface
{
public:
	int get_nbr_key() const override { return 12; }
	float get_key_led_value(int key) const override { return _val_arr [std::size_t(key)]; }
	void activate(bool) override {}
	bool is_active() const override { return true; }
	void reset_async(int) override {}

	std::array<float, 12> _val_arr {};
};

// The Compact editor built and open, its keyboard panel at hand.
struct KbdRig
{
	plx_test::Edition2RootFixture f;
	edition2::GuiKeyboard& kbd = f.gui->use_gui_effect().use_gui_keyboard();
	pengui::CtrlGroupItem& group = f.gui->use_gui_layout().use_cgi(edition2::JxvGuiLayout::CgiType_KBD);

	explicit KbdRig(bool open_flag = true)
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
		pengui::PianoKeyboard& piano = kbd.use_piano();
		return *piano.get_key_info(piano.find_index_by_code(note));
	}
	// A window point dx right of the left edge of the key of a note, dy
	// below the keys' top.
	Coord2D point_on(int note, int dx, int dy)
	{
		return kbd.use_piano().get_coord() + Coord2D(edition2::GuiKeyboard::compute_key_pos_for_note(note) + dx, dy);
	}
	void click(Coord2D const& pos)
	{
		f.win.mouse_down(pos, 1, 0);
		f.win.mouse_up(pos, 0);
	}
	void set_mode_offset(int mode, int offset)
	{
		kbd.set_varnix_mode(mode);
		kbd.set_varnix_offset(offset);
	}
	// The LEDs in the panel's group, by number.
	std::vector<int> shown_leds()
	{
		std::vector<int> led_arr;
		for (int k = 0; k < edition2::GuiKeyboard::NBR_LEDS; ++k)
		{
			edition2::GuiKeyboard::VuMeterBundle& b = kbd.use_vu_bundle(k);
			EXPECT_EQ(b._shown_flag, b._meter.get_group() == &group) << k;
			if (b._shown_flag)
			{
				led_arr.push_back(k);
			}
		}
		return led_arr;
	}
};

TEST(Edition2GuiKeyboardKeys, every_note_from_33_to_88_has_its_type_and_place)
{
	KbdRig rig(false);
	pengui::PianoKeyboard& piano = rig.kbd.use_piano();
	ASSERT_EQ(56, piano.get_nbr_keys());

	struct Case { int note; int type; int x; };
	Case const case_arr [] =
	{
		{ 33, 12, 0 },     // the lowest key: an A with pictures of its own
		{ 34, 10, 10 },
		{ 35, 11, 13 },
		{ 36, 0, 25 },
		{ 37, 1, 33 },
		{ 45, 9, 86 },     // the next A uses the plain A's pictures
		{ 57, 9, 172 },
		{ 66, 6, 5 * 86 + 44 - 233 },
		{ 87, 3, 7 * 86 + 22 - 233 },
		{ 88, 4, 394 },    // the last key ends at the keys' right edge
	};
	for (Case const& c : case_arr)
	{
		pengui::PianoKeyboard::KeyInfo const& info = rig.key_of_note(c.note);
		EXPECT_EQ(c.type, info.type) << c.note;
		EXPECT_EQ(-1, info.overlay_type) << c.note;
		EXPECT_EQ(c.x, info.x) << c.note;
		EXPECT_EQ(c.x, edition2::GuiKeyboard::compute_key_pos_for_note(c.note)) << c.note;
		EXPECT_EQ(0, info.y) << c.note;
	}

	// Every note once; the black keys come first, each colour in note order.
	int const nbr_black = 23;
	int last_note [2] = { 0, 0 };
	for (int key = 0; key < 56; ++key)
	{
		pengui::PianoKeyboard::KeyInfo const& info = *piano.get_key_info(key);
		bool const black_flag = edition2::GuiKeyboard::_key_arr [info.type].black;
		EXPECT_EQ(key < nbr_black, black_flag) << key;
		EXPECT_GT(info.note_code, last_note [black_flag]) << key;
		last_note [black_flag] = info.note_code;
		EXPECT_EQ(edition2::GuiKeyboard::find_key_row(info.note_code), info.type) << key;
		int const w = black_flag ? 8 : 12;
		EXPECT_GE(info.x, 0) << key;
		EXPECT_LE(info.x + w, edition2::GuiKeyboard::KBD_W) << key;
	}
	EXPECT_EQ(87, last_note [1]);
	EXPECT_EQ(88, last_note [0]);
	EXPECT_EQ(Rect(0, 0, 407, 77), piano.get_box());
	EXPECT_EQ(Coord2D(56, 15), piano.get_rel_coord());
	EXPECT_EQ(&rig.group, piano.get_group());
}

// The key table is the skin's: the lowest A has its own picture.
TEST(Edition2GuiKeyboardKeys, key_rows_of_the_skin_table)
{
	struct Case { int row; int x; int pic; bool black; };
	Case const case_arr [] =
	{
		{ 0, 0, 148, false }, { 1, 8, 155, true }, { 4, 25, 150, false }, { 6, 44, 155, true },
		{ 9, 61, 153, false }, { 11, 74, 154, false }, { 12, 61, 156, false },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(c.x, edition2::GuiKeyboard::_key_arr [c.row].x) << c.row;
		EXPECT_EQ(c.pic, edition2::GuiKeyboard::_key_arr [c.row].pic) << c.row;
		EXPECT_EQ(c.black, edition2::GuiKeyboard::_key_arr [c.row].black) << c.row;
	}
	EXPECT_EQ(12, edition2::GuiKeyboard::find_key_row(33));
	EXPECT_EQ(9, edition2::GuiKeyboard::find_key_row(45));
	EXPECT_EQ(0, edition2::GuiKeyboard::find_key_row(84));
}

// A click high between two white keys lands on the black key; the velocity
// comes from the upper 49 pixels of every key and saturates below them.
TEST(Edition2GuiKeyboardKeys, clicks_find_the_key_and_its_velocity)
{
	KbdRig rig;
	KbdSentLog log;
	rig.kbd.use_kbd_mgr().set_midi_receiver_interface(log);
	struct Case { int note; int dx; int dy; char const* played; float velo; };
	Case const case_arr [] =
	{
		{ 33, 2, 60, "on 33", 2.0f },               // the lowest key, below the velocity area
		{ 33, 2, 10, "on 33", 2.0f * 10 / 49 },
		{ 34, 2, 10, "on 34", 2.0f * 10 / 49 },     // A sharp over the lowest A
		{ 35, 1, 30, "on 34", 2.0f * 30 / 49 },     // high on B's left: the A sharp
		{ 35, 6, 60, "on 35", 2.0f },
		{ 60, 5, 24, "on 60", 2.0f * 24 / 49 },
		{ 61, 3, 48, "on 61", 2.0f * 48 / 49 },
		{ 88, 10, 70, "on 88", 2.0f },              // the last key's right end
	};
	for (Case const& c : case_arr)
	{
		log._log.clear();
		rig.click(rig.point_on(c.note, c.dx, c.dy));
		ASSERT_EQ(2u, log._log.size()) << c.note << " " << c.dy;
		EXPECT_EQ(c.played, log._log [0]) << c.note << " " << c.dy;
		EXPECT_NEAR(c.velo, log._last_velo, 1e-5) << c.note << " " << c.dy;
	}
	// Right of the keys nothing plays.
	log._log.clear();
	rig.click(rig.kbd.use_piano().get_coord() + Coord2D(408, 20));
	EXPECT_TRUE(log._log.empty());
}

// The mask shows the columns of the mode's zone picture that lie over the
// keys; the LEDs, in the morphing modes, those whose meter fits on them.
TEST(Edition2GuiKeyboardZone, mask_and_leds_follow_offset_and_mode)
{
	struct Case
	{
		int mode;
		int offset;
		int mask_pic;   // -1: no mask
		Rect clip;
		std::vector<int> led_arr;
		int base;       // x of LED 0's place
	};
	Case const case_arr [] =
	{
		{ 0, -1, -1, Rect(), {}, 0 },
		{ 0, 0, -1, Rect(), {}, 0 },
		{ 1, 1, -1, Rect(), {}, 0 },
		{ 0, 2, 0, Rect(61, 0, 86, 77), { 9, 10, 11 }, -5 },   // G sharp's LED at 55 stays hidden
		{ 1, 5, 1, Rect(0, 0, 86, 77), { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 253 },
		{ 0, 7, 0, Rect(0, 0, 38, 77), { 0, 1, 2, 3, 4 }, 425 },
		{ 0, 8, -1, Rect(), {}, 0 },
		{ 2, 5, 2, Rect(0, 0, 86, 77), {}, 0 },
		{ 5, 3, 5, Rect(0, 0, 86, 77), {}, 0 },
		{ 6, 7, 5, Rect(0, 0, 38, 77), {}, 0 },   // mode 6 shows mode 5's picture
		{ 1, 4, 1, Rect(0, 0, 86, 77), { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }, 167 },
	};
	KbdRig rig;
	int const nbr_base = rig.group.get_nbr_controls() - int(rig.shown_leds().size());
	for (Case const& c : case_arr)
	{
		rig.set_mode_offset(c.mode, c.offset);
		std::string const what = std::to_string(c.mode) + " " + std::to_string(c.offset);
		pengui::Picture const& mask = rig.kbd.use_piano().get_mask_pic();
		if (c.mask_pic < 0)
		{
			EXPECT_FALSE(mask.has_data()) << what;
		}
		else
		{
			std::string const name = "pl_05_" + std::to_string(c.mask_pic);
			ASSERT_TRUE(mask.has_data()) << what;
			EXPECT_EQ(rig.f.gui->get_pic(name.c_str()).get_data(), mask.get_data()) << what;
			EXPECT_EQ(Coord2D(233 - 86 * c.offset, 0), mask.get_hot()) << what;
			EXPECT_EQ(c.clip, mask.get_src_clipper()) << what;
		}
		EXPECT_EQ(c.led_arr, rig.shown_leds()) << what;
		EXPECT_EQ(nbr_base + int(c.led_arr.size()), rig.group.get_nbr_controls()) << what;
		for (int k : c.led_arr)
		{
			Coord2D const pos(c.base + edition2::GuiKeyboard::_led_info_arr [k].x, edition2::GuiKeyboard::_led_info_arr [k].y);
			EXPECT_EQ(pos, rig.kbd.use_vu_bundle(k)._meter.get_rel_coord()) << what << " " << k;
		}
	}
}

TEST(Edition2GuiKeyboardZone, the_same_mode_or_offset_again_redraws_again)
{
	KbdRig rig;
	rig.set_mode_offset(3, 4);
	for (int n = 0; n < 2; ++n)
	{
		rig.f.win.redraw_pending();
		ASSERT_TRUE(rig.f.win.get_pending_zones().empty());
		rig.kbd.set_varnix_mode(3);
		EXPECT_FALSE(rig.f.win.get_pending_zones().empty()) << n;
		rig.f.win.redraw_pending();
		rig.kbd.set_varnix_offset(4);
		EXPECT_FALSE(rig.f.win.get_pending_zones().empty()) << n;
	}
}

// The followers hear the Varnix knobs, whoever moves them, until restore.
TEST(Edition2GuiKeyboardZone, the_varnix_knobs_move_the_zone_until_restore)
{
	KbdRig rig;
	// The Varnix panel's first display told the panel the stored settings.
	EXPECT_EQ(0, rig.kbd.get_varnix_mode());
	EXPECT_EQ(ENGINE_EDITION_COMPACT._varn_key_offset, rig.kbd.get_varnix_offset());
	EXPECT_TRUE(rig.kbd.use_piano().get_mask_pic().has_data());

	JxvHPGuiMgr& hp = rig.f.gui->use_hp_gui_mgr();
	edition2::GuiVarnix& varnix = rig.f.gui->use_gui_varnix();
	varnix.use_ctrl_mode().set_val_user(hp.use_param_ref(JXVarnixDsp::HiddenParam_KBD_MODE).normalize_val(4), 200);
	EXPECT_EQ(4, rig.kbd.get_varnix_mode());
	EXPECT_TRUE(rig.shown_leds().empty());
	varnix.use_ctrl_offset().set_val_auto(0.6, 0);   // octave 5
	EXPECT_EQ(5, rig.kbd.get_varnix_offset());

	rig.f.gui->restore();
	varnix.use_ctrl_offset().set_val_auto(0.3, 0);
	varnix.use_ctrl_mode().set_val_auto(0.0, 0);
	EXPECT_EQ(5, rig.kbd.get_varnix_offset());
	EXPECT_EQ(4, rig.kbd.get_varnix_mode());
}

TEST(Edition2GuiKeyboardBuild, starting_state_of_the_controls)
{
	KbdRig rig(false);
	edition2::GuiKeyboard& kbd = rig.kbd;
	EXPECT_EQ(0.5, kbd.use_pitch_wheel().get_val());
	struct Case { pengui::ControlInterface& ctrl; Coord2D pos; };
	Case const case_arr [] =
	{
		{ kbd.use_hold_button(), Coord2D(43, 15) },
		{ kbd.use_range_switch(), Coord2D(43, 50) },
		{ kbd.use_pitch_wheel(), Coord2D(26, 19) },
		{ kbd.use_mod_wheel(), Coord2D(8, 19) },
		{ kbd.use_piano(), Coord2D(56, 15) },
	};
	for (Case const& c : case_arr)
	{
		EXPECT_EQ(c.pos, c.ctrl.get_rel_coord());
		EXPECT_EQ(&rig.group, c.ctrl.get_group());
		EXPECT_NE(nullptr, c.ctrl.get_listener());
	}
	EXPECT_EQ(&kbd.use_kbd_mgr(), rig.f.gui->use_kbd_mgr());
	for (int k = 0; k < edition2::GuiKeyboard::NBR_LEDS; ++k)
	{
		edition2::GuiKeyboard::VuMeterBundle& b = kbd.use_vu_bundle(k);
		EXPECT_EQ(k, b._listener.get_key()) << k;
		EXPECT_EQ(&b._meter, b._listener.use_ci()) << k;
		EXPECT_EQ(Rect(0, 0, 7, 10), b._meter.get_box()) << k;
	}
}

TEST(Edition2GuiKeyboardHold, turning_hold_off_releases_the_held_keys)
{
	KbdRig rig;
	KbdSentLog log;
	rig.kbd.use_kbd_mgr().set_midi_receiver_interface(log);
	pengui::FlipFlop& hold = rig.kbd.use_hold_button();
	hold.set_val_user(1, 200);
	EXPECT_TRUE(log._log.empty());
	// In toggle mode a click holds the key; a second one releases it.
	for (int note : { 60, 64, 64 })
	{
		rig.click(rig.point_on(note, 3, 60));
	}
	EXPECT_EQ((std::vector<std::string> { "on 60", "on 64", "off 64" }), log._log);
	log._log.clear();
	hold.set_val_user(0, 200);
	EXPECT_EQ((std::vector<std::string> { "cc 123 0" }), log._log);
}

// The keys play through the DSP part's receiver for the editor: the note
// sounds at the next block, comes back from the audio thread and lights
// its key at the next tick.
TEST(Edition2GuiKeyboardMidi, a_key_played_reaches_the_dsp_part_and_comes_back_lit)
{
	KbdRig rig;
	mppi::MidiGuiKeyboardMgr& mgr = rig.kbd.use_kbd_mgr();
	rig.f.win.mouse_down(rig.point_on(60, 3, 60), 1, 0);
	rig.fast_tick();
	EXPECT_FALSE(mgr.get_key_state(60));
	rig.render_block();
	EXPECT_FALSE(mgr.get_key_state(60));
	rig.fast_tick();
	EXPECT_TRUE(mgr.get_key_state(60));
	EXPECT_TRUE(rig.key_of_note(60).pressed_flag);
	rig.f.win.mouse_up(rig.point_on(60, 3, 60), 0);
	rig.render_block();
	rig.fast_tick();
	EXPECT_FALSE(mgr.get_key_state(60));
	EXPECT_FALSE(rig.key_of_note(60).pressed_flag);
}

TEST(Edition2GuiKeyboardMidi, a_note_from_the_host_lights_its_key_while_the_editor_is_open)
{
	KbdRig rig;
	rig.f.dsp_f.note_on(0, 70);
	EXPECT_FALSE(rig.key_of_note(70).pressed_flag);
	rig.fast_tick();
	EXPECT_TRUE(rig.key_of_note(70).pressed_flag);
	rig.f.dsp_f.note_off(0, 70);
	rig.fast_tick();
	EXPECT_FALSE(rig.key_of_note(70).pressed_flag);

	rig.f.gui->close();
	rig.f.dsp_f.note_on(0, 72);
	rig.f.gui->open(nullptr);
	rig.fast_tick();
	EXPECT_FALSE(rig.key_of_note(72).pressed_flag);
}

TEST(Edition2GuiKeyboardLeds, shown_meters_take_the_varnix_led_levels_at_each_tick)
{
	KbdRig rig;
	mppi::VarnLedMgrInterface& led_mgr = rig.f.dsp().use_led_mgr();
	rig.set_mode_offset(0, 5);
	// The editor's first tick lights the current program's key; the test's
	// own lights come after it.
	rig.fast_tick();
	rig.render_block();
	led_mgr.reset_async(3);
	rig.render_block();
	ASSERT_GT(led_mgr.get_key_led_value(3), 0.0f);
	rig.fast_tick();
	for (int k = 0; k < edition2::GuiKeyboard::NBR_LEDS; ++k)
	{
		EXPECT_EQ(double(led_mgr.get_key_led_value(k)), rig.kbd.use_vu_bundle(k)._meter.get_val()) << k;
	}
	EXPECT_GT(rig.kbd.use_vu_bundle(3)._meter.get_val(), 0.0);

	// Tick after tick, a light that reads the same is passed over and one
	// that changed is shown, also after its meter's own event showed it.
	// Lighting another key darkens the lit one: two lights change.
	struct Step { int lit_key; bool render_flag; bool event_flag; };
	Step const step_arr [] =
	{
		{ -1, true, false },
		{ 5, true, false },
		{ -1, false, false },
		{ 3, true, true },
		{ -1, true, true },
		{ 5, true, true },
		{ 3, true, false },
	};
	int lit_key = 3;
	for (Step const& s : step_arr)
	{
		int const step = int(&s - step_arr);
		if (s.event_flag)
		{
			rig.kbd.use_vu_bundle(3)._meter.send_custom_event(0, nullptr);
		}
		if (s.lit_key >= 0)
		{
			led_mgr.reset_async(s.lit_key);
		}
		if (s.render_flag)
		{
			rig.render_block();
		}
		if (s.lit_key >= 0)
		{
			ASSERT_EQ(0.0f, led_mgr.get_key_led_value(lit_key)) << step;
			lit_key = s.lit_key;
		}
		ASSERT_GT(led_mgr.get_key_led_value(lit_key), 0.0f) << step;
		rig.fast_tick();
		for (int k = 0; k < edition2::GuiKeyboard::NBR_LEDS; ++k)
		{
			EXPECT_EQ(double(led_mgr.get_key_led_value(k)), rig.kbd.use_vu_bundle(k)._meter.get_val()) << step << " " << k;
		}
	}

	// With the editor closed the lights stay as they were.
	rig.f.gui->close();
	double const shown = rig.kbd.use_vu_bundle(3)._meter.get_val();
	rig.render_block();
	rig.fast_tick();
	EXPECT_EQ(shown, rig.kbd.use_vu_bundle(3)._meter.get_val());
}

// A meter moves only when its light changed by more than 1e-9 of the
// level: an unchanged light costs no redraw.
TEST(Edition2GuiKeyboardLeds, a_meter_moves_only_by_more_than_the_threshold)
{
	KbdRig rig;
	rig.set_mode_offset(1, 5);
	LedFake led;
	edition2::GuiKeyboard::VuMeterBundle& b = rig.kbd.use_vu_bundle(7);
	b._listener.init(led, 7);
	struct Case { float level; bool move_flag; };
	Case const case_arr [] =
	{
		{ 0.5f, true },
		{ 0.5f, false },
		{ 0.50000006f, true },   // one float step: far above 1e-9 of the level
		{ 0.0f, true },
		{ 0.0f, false },
		{ 1e-30f, true },
		{ 1.0f, true },
	};
	for (Case const& c : case_arr)
	{
		led._val_arr [7] = c.level;
		double const before = b._meter.get_val();
		rig.f.win.redraw_pending();
		rig.fast_tick();
		EXPECT_EQ(c.move_flag ? double(c.level) : before, b._meter.get_val()) << c.level;
		EXPECT_EQ(c.move_flag, !rig.f.win.get_pending_zones().empty()) << c.level;
		EXPECT_EQ(c.move_flag ? c.level : float(before), b._listener.get_last_val()) << c.level;
	}
}

// The editor's thread plays keys and ticks while the audio thread renders:
// the notes go through the DSP part's receiver, come back through the
// keyboard manager and light the keys; the zone's notes light the LEDs
// that the meters show.
TEST(Edition2GuiKeyboardThreads, keys_notes_and_lights_cross_between_the_threads)
{
	KbdRig rig;
	rig.set_mode_offset(0, 5);
	JXVarnixDsp& dsp = rig.f.dsp();
	mppi::VarnLedMgrInterface& led_mgr = dsp.use_led_mgr();
	std::atomic<bool> done_flag { false };
	std::atomic<long> nbr_blocks { 0 };
	std::thread audio([&rig, &done_flag, &nbr_blocks] () {
		std::vector<float> out;
		while (!done_flag.load())
		{
			rig.f.dsp_f.render(out, 64);
			nbr_blocks.fetch_add(1);
		}
	});
	pengui::PianoKeyboard& piano = rig.kbd.use_piano();
	for (int n = 0; n < 400; ++n)
	{
		long const first_block = nbr_blocks.load();
		int const note = 33 + n % 56;
		piano.set_note_on(piano.find_index_by_code(note), 1.0f, true);
		if (n < 390)
		{
			piano.set_note_off(piano.find_index_by_code(note), true);
		}
		// A whole block after the keys, so the DSP part's queue never fills.
		while (nbr_blocks.load() < first_block + 2)
		{
			std::this_thread::yield();
		}
		rig.fast_tick();
	}
	done_flag.store(true);
	audio.join();
	rig.fast_tick();
	int nbr_pressed = 0;
	for (int note = 33; note <= 88; ++note)
	{
		nbr_pressed += rig.kbd.use_kbd_mgr().get_key_state(note) ? 1 : 0;
	}
	EXPECT_EQ(10, nbr_pressed);
	for (int k = 0; k < edition2::GuiKeyboard::NBR_LEDS; ++k)
	{
		EXPECT_EQ(double(led_mgr.get_key_led_value(k)), rig.kbd.use_vu_bundle(k)._meter.get_val()) << k;
	}
}

TEST(Edition2GuiKeyboardLife, a_panel_never_initialised_is_set_and_destroyed_safely)
{
	auto kbd_ptr = std::make_unique<edition2::GuiKeyboard>();
	kbd_ptr->set_varnix_mode(1);
	kbd_ptr->set_varnix_offset(5);
	kbd_ptr->set_toggle_mode(false);
	kbd_ptr->restore();
	EXPECT_EQ(5, kbd_ptr->get_varnix_offset());
	GuiKeyboardInterface* const itf_ptr = kbd_ptr.release();
	delete itf_ptr;
}

}  // namespace
