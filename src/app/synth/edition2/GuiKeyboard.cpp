/*
 * Builds the on-screen keyboard and keeps it in step with the Varnix mode and offset. init binds
 * the controls and ties each light to its listener; build then skins and groups the controls and
 * adds two clients to the fast timer. Mode and offset changes are stored and followed by a full
 * update, which works out the mask and the meters from those two numbers. Between changes, the LED
 * client polls the light levels against an array of last seen values shared with the listeners.
 */
#include "synth/edition2/GuiKeyboard.h"

#include "synth/engine/JxvGuiDspInterface.h"
#include "mppi/varnix/VarnLedMgrInterface.h"
#include "synth/edition2/GuiVarnix.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/TimerMultiClient.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

namespace edition2
{

namespace
{

// Keys' extent in the control group: meters outside it stay hidden.
constexpr int KEYS_LEFT = GuiKeyboard::KBD_X;
// 56 + 407 = 463, in group coordinates.
constexpr int KEYS_RIGHT = GuiKeyboard::KBD_X + GuiKeyboard::KBD_W;

// Offset value that means no zone: neither mask nor meters are shown.
constexpr int OFFSET_OFF = -1;
// The two morphing modes light the zone's keys.
constexpr int LAST_LED_MODE = 1;

pengui::Rect key_hit_box(GuiKeyboard::KeyInfo const& row)
{
	return row.black
		? pengui::Rect(0, 0, JxvGuiRscCompact::BLACK_KEY_W, JxvGuiRscCompact::BLACK_KEY_H)
		: pengui::Rect(0, 0, JxvGuiRscCompact::WHITE_KEY_W, JxvGuiRscCompact::WHITE_KEY_H);
}

pengui::Rect key_velocity_box(GuiKeyboard::KeyInfo const& row)
{
	int const w = row.black ? JxvGuiRscCompact::BLACK_KEY_W : JxvGuiRscCompact::WHITE_KEY_W;
	return pengui::Rect(0, 0, w, JxvGuiRscCompact::KEY_VELOCITY_H);
}

}  // namespace

GuiKeyboard::GuiKeyboard()
:	GuiKeyboardCommon(static_cast<GuiKeyboardInterface&>(*this))
{
}

int GuiKeyboard::init(JxvGuiHostInterface& gui, mppi::MidiReceiverInterface& receiver)
{
	set_gui(gui);
	bind_controls(gui, receiver, pengui::Rect(0, 0, KBD_W, KBD_H));
	init_leds();
	return 0;
}

void GuiKeyboard::init_leds()
{
	mppi::VarnLedMgrInterface& led_mgr = _gui_ptr->use_gui_dsp().use_led_mgr();
	for (int led = 0; led < NBR_LEDS; ++led)
	{
		VuMeterBundle& bundle = _vu_arr [std::size_t(led)];
		bundle._listener.init(led_mgr, led);
		// The same array is read by _leds_client, which can thus skip a light without calling its
		// listener.
		bundle._listener.set_seen(&_led_seen_arr [std::size_t(led)]);
		bundle._meter.push_back_listener(&bundle._listener);
	}
}

int GuiKeyboard::build()
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	JxvGuiCtrlSetup& setup = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_group();

	setup_keys();
	_piano.set_rel_coord(pengui::Coord2D(KBD_X, KBD_Y));
	group.push_back(_piano);

	GuiVarnix& varnix = gui.use_gui_varnix();
	attach_varnix_followers(gui, varnix.use_ctrl_mode(), varnix.use_ctrl_offset());

	setup.setup_ff_48(_hold_button);
	_hold_button.set_rel_coord(pengui::Coord2D(HOLD_X, HOLD_Y));
	group.push_back(_hold_button);

	setup.setup_sw_39(_range_switch);
	_range_switch.set_rel_coord(pengui::Coord2D(PITCH_RANGE_X, PITCH_RANGE_Y));
	group.push_back(_range_switch);

	setup.setup_fc_01(_mod_wheel);
	_mod_wheel.set_rel_coord(pengui::Coord2D(MOD_WHEEL_X, MOD_WHEEL_Y));
	group.push_back(_mod_wheel);

	setup.setup_fc_01(_pitch_wheel);
	_pitch_wheel.set_rel_coord(pengui::Coord2D(PITCH_WHEEL_X, PITCH_WHEEL_Y));
	_pitch_wheel.set_val_user(0.5, 255);
	group.push_back(_pitch_wheel);

	build_leds();
	gui.use_timer_multi_client_fast().add_client(_auto_change_client);
	return 0;
}

void GuiKeyboard::build_leds()
{
	JxvGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
	for (VuMeterBundle& bundle : _vu_arr)
	{
		setup.setup_vl_01_look(bundle._meter);
	}
	_gui_ptr->use_timer_multi_client_fast().add_client(_leds_client);
}

// Black keys first: the piano hits from its first key and draws from its
// last, so the black keys win clicks and lie on top.
void GuiKeyboard::setup_keys()
{
	for (int type = 0; type < NBR_KEY_TYPES; ++type)
	{
		KeyInfo const& row = _key_arr [type];
		skin_key_type(*_gui_ptr, type, row.pic, key_hit_box(row), key_velocity_box(row));
	}
	_piano.set_nbr_keys(NBR_KEYS);
	int key = 0;
	// Two passes over the notes, one per colour, with key counting on through both. Each note
	// matches in just one pass, so the 56 indices are used once each.
	for (bool const black_flag : { true, false })
	{
		for (int note = FIRST_NOTE; note <= LAST_NOTE; ++note)
		{
			int const row = find_key_row(note);
			if (_key_arr [row].black == black_flag)
			{
				_piano.set_key_info(key, row, -1, note, compute_key_pos_for_note(note), 0);
				++key;
			}
		}
	}
}

int GuiKeyboard::find_key_row(int note)
{
	// Note 33 has a row of its own instead of 33 % 12 = 9; the next A, note 45, does use row 9.
	return (note == FIRST_NOTE) ? JxvGuiRscCompact::LOWEST_KEY_ROW : note % NBR_SEMITONES;
}

std::int32_t GuiKeyboard::compute_key_pos_for_note(int note)
{
	// Note 60 lies at 5 * 86 - 233 = 197 plus the x of row 0.
	return (note / NBR_SEMITONES) * OCTAVE_W + _key_arr [find_key_row(note)].x - KEY_X_SHIFT;
}

void GuiKeyboard::restore()
{
	detach_varnix_followers();
}

void GuiKeyboard::do_set_varnix_mode(int mode)
{
	_mode = mode;
	update_display();
}

void GuiKeyboard::do_set_varnix_offset(int offset)
{
	_offset = offset;
	update_display();
}

void GuiKeyboard::do_set_toggle_mode(bool on_flag)
{
	set_keys_toggle_mode(on_flag);
}

void GuiKeyboard::update_display()
{
	// A mode or offset that arrives before init is stored but not drawn, since there is no group
	// yet.
	if (_gui_ptr == nullptr)
	{
		return;
	}
	update_mask();
	update_display_leds();
	_piano.refresh_display();
	pengui::CtrlGroupItem& group = use_group();
	// Meters may have moved, joined or left the group, so the children's coordinates are worked
	// out again before the redraw.
	group.refresh_child_coord();
	group.invalidate_all();
}

// The zone octave starts at x = 86 o - 233 on the keys; the mask shows the
// columns of the 86-pixel zone picture that lie over the keys.
void GuiKeyboard::update_mask()
{
	int const zone_x = OCTAVE_W * _offset - KEY_X_SHIFT;
	// Offset 2 gives zone_x = -61, so columns 61 to 86 show at the left end. Offset 7 gives 369,
	// so only columns 0 to 38 fit. Offset 0 gives -233, hence left = 233 beyond right = 86, and no
	// mask.
	int const left = std::max(-zone_x, 0);
	int const right = std::min(KBD_W - zone_x, OCTAVE_W);
	if (_offset == OFFSET_OFF || left >= right)
	{
		_piano.remove_mask_pic();
		return;
	}
	// Relies on the zone pictures having consecutive indices from "pl_05_0"; the clamp keeps an
	// out-of-range mode within them.
	int const pic_index = JxvGuiRscCompact::find_pic("pl_05_0") + std::clamp(_mode, 0, NBR_MASK_PICS - 1);
	pengui::Picture mask = _gui_ptr->get_pic(pic_index);
	mask.set_hot(pengui::Coord2D(-zone_x, 0));
	mask.set_src_clipper(pengui::Rect(left, 0, right, KBD_W));
	_piano.set_mask_pic(mask);
}

void GuiKeyboard::update_display_leds()
{
	if (_offset == OFFSET_OFF || _mode > LAST_LED_MODE)
	{
		for (int led = 0; led < NBR_LEDS; ++led)
		{
			show_vu_request(led, false);
		}
		return;
	}
	// KBD_X is added because the meters sit in the group, while the mask is relative to the keys.
	// At offset 2 the base is -5: light 8 falls at 55 and is hidden, light 9 at 60 and is shown.
	int const base = OCTAVE_W * _offset - KEY_X_SHIFT + KBD_X;
	for (int led = 0; led < NBR_LEDS; ++led)
	{
		pengui::VuMeterLed& meter = _vu_arr [std::size_t(led)]._meter;
		LedInfo const& info = _led_info_arr [led];
		int const x = base + info.x;
		meter.set_rel_coord(pengui::Coord2D(x, info.y));
		pengui::Rect const& box = meter.get_box();
		int const w = box.right - box.left;
		// A meter must fit whole, from its first column to its last, or it is hidden.
		show_vu_request(led, x >= KEYS_LEFT && x + w - 1 <= KEYS_RIGHT);
	}
}

void GuiKeyboard::show_vu_request(int led, bool show_flag)
{
	if (_gui_ptr == nullptr || led < 0 || led >= NBR_LEDS)
	{
		return;
	}
	VuMeterBundle& bundle = _vu_arr [std::size_t(led)];
	// Keeps a meter from being added to the group twice, or erased when it isn't there.
	if (show_flag == bundle._shown_flag)
	{
		return;
	}
	pengui::CtrlGroupItem& group = use_group();
	if (show_flag)
	{
		group.push_back(bundle._meter);
	}
	else
	{
		group.erase(bundle._meter);
	}
	bundle._shown_flag = show_flag;
}

pengui::CtrlGroupItem& GuiKeyboard::use_group() const
{
	return _gui_ptr->use_gui_layout().use_cgi(JxvGuiLayout::CgiType_KBD);
}

int GuiKeyboard::AutoChangeClient::send_message(pengui::MessageInterface& /*msg*/)
{
	_mgr.show_auto_changes();
	return 0;
}

int GuiKeyboard::LedsClient::send_message(pengui::MessageInterface& /*msg*/)
{
	for (int led = 0; led < NBR_LEDS; ++led)
	{
		VarnixVuListener& listener = _vu_arr [std::size_t(led)]._listener;
		VarnixVuListener::Seen const& seen = _seen_arr [std::size_t(led)];
		// Nothing to compare with yet, so the listener does a full refresh.
		if (! seen._known_flag || seen._led_mgr_ptr == nullptr)
		{
			listener.refresh_led_state();
			continue;
		}
		float const level = seen._led_mgr_ptr->get_key_led_value(seen._key);
		// Compared as bits, so an unchanged NaN counts as unchanged; a float comparison would send
		// it again at every tick.
		if (std::bit_cast<std::uint32_t>(level) != seen._bits)
		{
			listener.show_level(level);
		}
	}
	return 0;
}

} // namespace edition2
