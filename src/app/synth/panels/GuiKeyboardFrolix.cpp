/*
 * Lays out the on-screen keys and a one-octave zone that moves over them with its buttons and
 * lights. init binds the controls and sizes the button array; build relies on both, then skins and
 * places everything and registers for the fast timer. After that the picture changes along two
 * paths: a new mode or offset raises a flag and goes through update_display, while a timer tick
 * goes through send_message to the LED levels. Both look keys up in _key_index_arr, because the
 * piano numbers them black first and not by note.
 */
#include "synth/panels/GuiKeyboardFrolix.h"

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/editor/GuiConstants.h"
#include "synth/panels/GuiVarnix.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/editor/JxvPresetMgr.h"
#include "synth/editor/PanePresetMgr.h"

#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/TimerMultiClient.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr int CGI_LEFT = 0;
constexpr int CGI_WHEELS = 1;
constexpr int CGI_KEYS = 2;
constexpr int NAME_FONT = 1;

// The preset slots over the white and the black keys of the zone octave,
// with the column each takes in its row.
struct SlotPlace
{
	int _slot;
	int _column;
};
constexpr SlotPlace WHITE_SLOT_ARR [] = { { 0, 0 }, { 2, 1 }, { 4, 2 }, { 5, 3 }, { 7, 4 }, { 9, 5 }, { 11, 6 } };
constexpr SlotPlace BLACK_SLOT_ARR [] = { { 1, 0 }, { 3, 1 }, { 6, 3 }, { 8, 4 }, { 10, 5 } };

// Hit and velocity boxes relative to the key: black keys are short; the
// white keys that lie between two black ones take clicks only below them.
pengui::Rect key_box(int shape)
{
	if (shape >= GuiKeyboardFrolix::SHAPE_BLACK)
	{
		return pengui::Rect(0, 0, 11, 27);
	}
	// D, G and A. Their box starts at 24 while a black key reaches down to 27, so the two overlap
	// slightly and the key order made in set_keys_to_notes decides who gets the click.
	if (shape == 1 || shape == 4 || shape == 5)
	{
		return pengui::Rect(0, 24, 11, 47);
	}
	return pengui::Rect(0, 1, 11, 47);
}

constexpr std::array<int, GuiKeyboardFrolix::NBR_LOOKS * GuiKeyboardFrolix::NBR_SHAPES> make_pb_nbr_arr()
{
	// Semitone of each shape: the pictures go in chromatic order.
	constexpr int semitone_arr [GuiKeyboardFrolix::NBR_SHAPES] = { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };
	constexpr int base_arr [GuiKeyboardFrolix::NBR_LOOKS] =
	{
		GuiKeyboardFrolix::PB_BASE_PLAIN, GuiKeyboardFrolix::PB_BASE_ZONE, GuiKeyboardFrolix::PB_BASE_OVERLAY
	};
	// The braces matter: before C++20 a constexpr function may not leave a local uninitialized.
	std::array<int, GuiKeyboardFrolix::NBR_LOOKS * GuiKeyboardFrolix::NBR_SHAPES> arr {};
	for (int look = 0; look < GuiKeyboardFrolix::NBR_LOOKS; ++look)
	{
		for (int shape = 0; shape < GuiKeyboardFrolix::NBR_SHAPES; ++shape)
		{
			// For example C# in the zone look: look 1, shape 7 gives type 19 and picture 214 + 1 =
			// 215.
			arr [std::size_t(look * GuiKeyboardFrolix::NBR_SHAPES + shape)] = base_arr [look] + semitone_arr [shape];
		}
	}
	return arr;
}

}  // namespace

const std::array<int, GuiKeyboardFrolix::NBR_LOOKS * GuiKeyboardFrolix::NBR_SHAPES>
	GuiKeyboardFrolix::_pb_nbr_arr = make_pb_nbr_arr();

// GuiKeyboardInterface stands before GuiKeyboardCommon in the list of bases, so it is already
// constructed when its reference is passed on here.
GuiKeyboardFrolix::GuiKeyboardFrolix()
:	GuiKeyboardCommon(static_cast<GuiKeyboardInterface&>(*this))
{
	// get_key_index answers NO_KEY for every position until set_keys_to_notes has run.
	_key_index_arr.fill(NO_KEY);
}

int GuiKeyboardFrolix::init(JxvGuiHostInterface& gui, mppi::MidiReceiverInterface& receiver)
{
	// Must come first: connect_preset_pane reaches the preset manager through _gui_ptr.
	set_gui(gui);
	// One pixel around the keys, so the outer edges still play.
	bind_controls(gui, receiver, pengui::Rect(-1, -1, KBD_W + 1, KBD_H + 1));
	connect_preset_pane();
	return 0;
}

// The preset pane manager serves the slot buttons, the store button, the All
// button and the name box; the other controls it needs are never shown. The
// browser's loads and saves show their preset's name in the same box.
void GuiKeyboardFrolix::connect_preset_pane()
{
	JxvPresetMgr& preset_mgr = _gui_ptr->use_preset_mgr();
	preset_mgr.use_browser_mgr().set_cur_preset_name_tb(_name_box);
	PanePresetMgr& pane_mgr = preset_mgr.use_pane_mgr();
	_pane_preset_mgr_ptr = &pane_mgr;
	int const nbr_presets = pane_mgr.get_nbr_presets();
	// One button more than there are presets: the last is the All button, so 12 presets make 13
	// buttons with All at index 12. The array gets its size before the addresses below are taken.
	// Even without presets it holds that one button, which build uses unchecked.
	_preset_button_arr.resize(std::size_t(std::max(nbr_presets, 0) + 1));
	if (nbr_presets <= 0)
	{
		return;
	}
	std::vector<pengui::ControlInterface*> slot_arr(std::size_t(nbr_presets), nullptr);
	for (int slot = 0; slot < nbr_presets; ++slot)
	{
		slot_arr [std::size_t(slot)] = &_preset_button_arr [std::size_t(slot)];
	}
	pane_mgr.connect_controls(slot_arr.data(), _store_button, _scope_button,
	                          _preset_button_arr [std::size_t(nbr_presets)], _time_knob, _time_box,
	                          _name_box, _selector_button);
}

int GuiKeyboardFrolix::build()
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	JxvGuiCtrlSetup& setup = gui.use_ctrl_setup();
	JxvGuiLayout& layout = gui.use_gui_layout();

	attach_varnix_followers(gui, gui.use_varnix_ctrl_mode()._ctrl, gui.use_varnix_ctrl_offset()._ctrl);

	setup.setup_ff_66(_hold_button);
	_hold_button.set_rel_coord(pengui::Coord2D(HOLD_X, HOLD_Y));
	layout.use_cgi(CGI_KEYS).push_back(_hold_button);

	setup.setup_sw_50(_range_switch);
	_range_switch.set_rel_coord(pengui::Coord2D(PITCH_RANGE_X, PITCH_RANGE_Y));
	layout.use_cgi(CGI_LEFT).push_back(_range_switch);

	setup.setup_fd_37(_mod_wheel);
	_mod_wheel.set_rel_coord(pengui::Coord2D(MOD_WHEEL_X, MOD_WHEEL_Y));
	layout.use_cgi(CGI_WHEELS).push_back(_mod_wheel);

	setup.setup_fd_37(_pitch_wheel);
	_pitch_wheel.set_rel_coord(pengui::Coord2D(PITCH_WHEEL_X, PITCH_WHEEL_Y));
	_pitch_wheel.set_val_user(0.5, 255);
	layout.use_cgi(CGI_WHEELS).push_back(_pitch_wheel);

	setup_keys();
	set_keys_to_notes();
	_piano.set_rel_coord(pengui::Coord2D(KBD_X, KBD_Y));
	layout.use_cgi(CGI_KEYS).push_back(_piano);

	// Registered only once the keys exist, since a tick looks them up through _key_index_arr.
	gui.use_timer_multi_client_fast().add_client(*this);

	setup.setup_pl_09(_zone_layer);
	_zone_layer.set_rel_coord(_zone_origin + pengui::Coord2D(BKG_CTRL_OFFSET_X, BKG_CTRL_OFFSET_Y));
	_zone_layer.set_custom_checker(&_zone_hit_checker);

	// First placement of the zone's buttons. move_contextual_zone repeats the same sums on each
	// move, so a change to one must be made in the other. With the starting origin (37, 11) the
	// white row begins at x 42, y 38, and slot 11 in column 6 lands at 42 + 6 * 11 = 108.
	int const base_btm_x = _zone_origin.x + PST_CTRL_BASE_BTM_X;
	int const base_btm_y = _zone_origin.y + PST_CTRL_BASE_BTM_Y;
	for (SlotPlace const& p : WHITE_SLOT_ARR)
	{
		build_pst_pb_white(p._slot, base_btm_x, PST_CTRL_OFFSET_X, base_btm_y, p._column);
	}
	int const base_top_x = _zone_origin.x + PST_CTRL_BASE_TOP_X;
	int const base_top_y = _zone_origin.y + PST_CTRL_BASE_TOP_Y;
	// Column 2 stays empty, as there is no black key between E and F: slot 3 sits in column 1 and
	// slot 6 in column 3.
	for (SlotPlace const& p : BLACK_SLOT_ARR)
	{
		build_pst_pb_black(p._slot, base_top_x, PST_CTRL_OFFSET_X, base_top_y, p._column);
	}

	// Done after the slot loops: with fewer than twelve presets the last index can also be a slot
	// number, and the All button's own place must be the one set last.
	pengui::PushButton& all_button = _preset_button_arr [_preset_button_arr.size() - 1];
	setup.setup_pb_231(all_button);
	all_button.set_rel_coord(_zone_origin + pengui::Coord2D(ALL_CTRL_OFFSET_X, ALL_CTRL_OFFSET_Y));
	all_button.disable();

	setup.setup_ff_74(_store_button);
	_store_button.set_rel_coord(_zone_origin + pengui::Coord2D(MEM_CTRL_OFFSET_X, MEM_CTRL_OFFSET_Y));

	init_tb_preset_name(_name_box);
	_name_box.set_rel_coord(pengui::Coord2D(NAME_TB_X, NAME_TB_Y));
	layout.use_cgi(CGI_KEYS).push_back(_name_box);

	show_zone_pic_layer(true);
	update_display();
	return 0;
}

void GuiKeyboardFrolix::build_pst_pb_white(int slot, int base_x, int step_x, int y, int column)
{
	// The twelve slots are fixed in the tables above, while the button count comes from the pane
	// manager, so slots beyond the array are skipped.
	if (slot < 0 || slot >= get_nbr_preset_buttons())
	{
		return;
	}
	_gui_ptr->use_ctrl_setup().setup_pb_229(_preset_button_arr [std::size_t(slot)]);
	move_preset_button(slot, base_x, step_x, y, column);
}

void GuiKeyboardFrolix::build_pst_pb_black(int slot, int base_x, int step_x, int y, int column)
{
	if (slot < 0 || slot >= get_nbr_preset_buttons())
	{
		return;
	}
	_gui_ptr->use_ctrl_setup().setup_pb_230(_preset_button_arr [std::size_t(slot)]);
	move_preset_button(slot, base_x, step_x, y, column);
}

void GuiKeyboardFrolix::move_preset_button(int slot, int base_x, int step_x, int y, int column)
{
	if (slot >= 0 && slot < get_nbr_preset_buttons())
	{
		_preset_button_arr [std::size_t(slot)].set_rel_coord(pengui::Coord2D(base_x + column * step_x, y));
	}
}

void GuiKeyboardFrolix::init_tb_preset_name(pengui::TextBox& box)
{
	// Without this font the box keeps the one it has.
	if (pengui::FontInterface const* const font_ptr = _gui_ptr->get_font(NAME_FONT))
	{
		box.set_font(*font_ptr);
	}
	box.set_frame_size(pengui::Coord2D(NAME_TB_W, NAME_TB_H));
	box.set_box(pengui::Rect(0, 0, NAME_TB_W, NAME_TB_H));
	box.set_text_hot_point(pengui::Coord2D(0, 0));
	box.set_editable_flag(true);
	box.set_justification(pengui::TextFrame::Justification(1));
	box.set_font_color(long(NAME_TB_TEXT_COLOR));
	box.set_legend("Preset Name :");
}

void GuiKeyboardFrolix::skin_key_type(int type)
{
	// A type is look * 12 + shape, so the remainder gives the shape and all three looks of a key
	// share the same boxes.
	pengui::Rect const box = key_box(type % NBR_SHAPES);
	// The class name is needed: the one-argument skin_key_type of this class hides the base's
	// function.
	GuiKeyboardCommon::skin_key_type(*_gui_ptr, type, _pb_nbr_arr [std::size_t(type)], box, box);
}

void GuiKeyboardFrolix::setup_keys()
{
	for (int type = 0; type < NBR_LOOKS * NBR_SHAPES; ++type)
	{
		skin_key_type(type);
	}
}

std::int32_t GuiKeyboardFrolix::compute_key_pos_for_note(int note)
{
	// Octave 1 starts at x 0 because the first key is note 12. Note 61 gives (5 - 1) * 76 + 5 =
	// 309. The note must not be negative, as its remainder indexes _octave_arr.
	return (note / NBR_SEMITONES - 1) * OCTAVE_W + _octave_arr [note % NBR_SEMITONES]._x;
}

// Black keys first: the piano hits from its first key and draws from its
// last, so the black keys win clicks and lie on top.
void GuiKeyboardFrolix::set_keys_to_notes()
{
	_key_index_arr.fill(NO_KEY);
	// The keys are made anew, so the remembered levels no longer describe them; the next LED pass
	// reads the piano instead.
	_led_shown_offset = NO_LED_OFFSET;
	_piano.set_nbr_keys(NBR_KEYS);
	int key = 0;
	// Two passes over the nine octaves: the 45 black keys take indices 0 to 44, the 63 white ones
	// 45 to 107. Note 13 thus becomes key 0 and note 12 key 45.
	for (bool const black_flag : { true, false })
	{
		for (int pos = 0; pos < NBR_KEYS; ++pos)
		{
			int const note = pos + FIRST_NOTE;
			int const shape = _octave_arr [note % NBR_SEMITONES]._shape;
			if ((shape >= SHAPE_BLACK) == black_flag)
			{
				_piano.set_key_info(key, shape, -1, note, compute_key_pos_for_note(note), 0);
				_key_index_arr [std::size_t(pos)] = std::uint16_t(key);
				++key;
			}
		}
	}
}

std::uint16_t GuiKeyboardFrolix::get_key_index(int pos) const
{
	return (pos >= 0 && pos < NBR_KEYS) ? _key_index_arr [std::size_t(pos)] : NO_KEY;
}

void GuiKeyboardFrolix::do_set_varnix_mode(int mode)
{
	// A repeated value stops here, so it causes no redraw.
	if (mode == _mode)
	{
		return;
	}
	_mode = mode;
	_mode_changed_flag = true;
	update_display();
}

void GuiKeyboardFrolix::do_set_varnix_offset(int offset)
{
	if (offset == _offset)
	{
		return;
	}
	_offset = offset;
	_offset_changed_flag = true;
	update_display();
}

void GuiKeyboardFrolix::do_set_toggle_mode(bool on_flag)
{
	set_keys_toggle_mode(on_flag);
}

void GuiKeyboardFrolix::update_display()
{
	// Both flags start out true, so the first call does both halves even with mode and offset at
	// 0.
	if (_offset_changed_flag)
	{
		for (int pos = 0; pos < NBR_KEYS; ++pos)
		{
			int const note = pos + FIRST_NOTE;
			int const shape = _octave_arr [note % NBR_SEMITONES]._shape;
			int const key = _key_index_arr [std::size_t(pos)];
			// Offset 5 selects notes 60 to 71. With offset 0 or 10 no key matches, as the notes
			// run from octave 1 to 9.
			if (note / NBR_SEMITONES == _offset)
			{
				// C# in the zone gets type 12 + 7 = 19 and, for its LED overlay, type 24 + 7 = 31.
				_piano.change_type(key, NBR_SHAPES + shape, 2 * NBR_SHAPES + shape);
			}
			else
			{
				_piano.change_type(key, shape, -1);
			}
		}
		move_contextual_zone(_offset);
		_piano.refresh_display();
	}
	if (_mode_changed_flag)
	{
		// Slot, All and store buttons are present in modes 0 and 1 only.
		show_preset_ctrl(_mode <= 1);
		for (int layer = 0; layer < NBR_MODES; ++layer)
		{
			// At most one layer is opaque; a mode outside 0 to 6 leaves them all transparent.
			_zone_layer.set_alpha(layer, (layer == _mode) ? 1.0f : 0.0f);
		}
	}
	if (_offset_changed_flag || _mode_changed_flag)
	{
		if (_gui_ptr != nullptr)
		{
			pengui::CtrlGroupItem& group = _gui_ptr->use_gui_layout().use_cgi(CGI_KEYS);
			// The zone's controls may have moved or joined the group above, so coordinates are
			// refreshed before the repaint is asked for.
			group.refresh_child_coord();
			group.invalidate_all();
		}
		_offset_changed_flag = false;
		_mode_changed_flag = false;
	}
}

// Offsets beyond the keys put the zone at either end.
void GuiKeyboardFrolix::move_contextual_zone(int offset)
{
	int const octave = offset - 1;
	// Offset 5 gives 4 * 76 = 304, hence an origin x of 341. Offset 0 stays at the left end, and
	// from 10 on the zone sits at 684, just past the last key.
	int const zone_x = (octave < 0) ? 0 : (octave > 9) ? KBD_W : octave * OCTAVE_W;
	_zone_origin = pengui::Coord2D(ZONE_BASE_X + zone_x, ZONE_BASE_Y);
	for (SlotPlace const& p : WHITE_SLOT_ARR)
	{
		move_preset_button(p._slot, _zone_origin.x + PST_CTRL_BASE_BTM_X, PST_CTRL_OFFSET_X,
		                   _zone_origin.y + PST_CTRL_BASE_BTM_Y, p._column);
	}
	for (SlotPlace const& p : BLACK_SLOT_ARR)
	{
		move_preset_button(p._slot, _zone_origin.x + PST_CTRL_BASE_TOP_X, PST_CTRL_OFFSET_X,
		                   _zone_origin.y + PST_CTRL_BASE_TOP_Y, p._column);
	}
	// Before init the array is empty, and size() - 1 would wrap around to a huge index.
	if (_preset_button_arr.size() > 0)
	{
		_preset_button_arr [_preset_button_arr.size() - 1].set_rel_coord(
			_zone_origin + pengui::Coord2D(ALL_CTRL_OFFSET_X, ALL_CTRL_OFFSET_Y));
	}
	_store_button.set_rel_coord(_zone_origin + pengui::Coord2D(MEM_CTRL_OFFSET_X, MEM_CTRL_OFFSET_Y));
	_zone_layer.set_rel_coord(_zone_origin + pengui::Coord2D(BKG_CTRL_OFFSET_X, BKG_CTRL_OFFSET_Y));
}

void GuiKeyboardFrolix::show_preset_ctrl(bool show_flag)
{
	// The flag mirrors what the group holds, so no button is added twice or erased when absent.
	if (show_flag == _preset_ctrl_shown_flag || _gui_ptr == nullptr)
	{
		return;
	}
	pengui::CtrlGroupItem& group = _gui_ptr->use_gui_layout().use_cgi(CGI_KEYS);
	if (show_flag)
	{
		group.push_back(_store_button);
		for (std::size_t i = 0; i < _preset_button_arr.size(); ++i)
		{
			group.push_back(_preset_button_arr [i]);
		}
	}
	else
	{
		group.erase(_store_button);
		for (std::size_t i = 0; i < _preset_button_arr.size(); ++i)
		{
			group.erase(_preset_button_arr [i]);
		}
	}
	_preset_ctrl_shown_flag = show_flag;
}

void GuiKeyboardFrolix::show_zone_pic_layer(bool show_flag)
{
	// Same guard as in show_preset_ctrl: the layer joins the group once at most.
	if (show_flag == _zone_layer_shown_flag || _gui_ptr == nullptr)
	{
		return;
	}
	pengui::CtrlGroupItem& group = _gui_ptr->use_gui_layout().use_cgi(CGI_KEYS);
	if (show_flag)
	{
		group.push_back(_zone_layer);
	}
	else
	{
		group.erase(_zone_layer);
	}
	_zone_layer_shown_flag = show_flag;
}

// The audio thread writes the levels; a level read mid-write shows for one
// tick only.
void GuiKeyboardFrolix::update_varnix_leds()
{
	JxvGuiDspInterface* const dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_gui_dsp() : nullptr;
	if (dsp_ptr == nullptr)
	{
		return;
	}
	mppi::VarnLedMgrInterface const& led_mgr = dsp_ptr->use_led_mgr();
	// Only this panel sets the keys' levels: while the zone stays, the
	// levels it set are those the keys show.
	bool const known_flag = (_led_shown_offset == _offset);
	bool changed_flag = false;
	for (int i = 0; i < NBR_SEMITONES; ++i)
	{
		// Offset 5 and semitone 1 give position 49, which is note 61. A zone off either end yields
		// positions outside the keys, and these are skipped.
		int const pos = (_offset - 1) * NBR_SEMITONES + i;
		if (pos < 0 || pos >= NBR_KEYS)
		{
			continue;
		}
		int const key = _key_index_arr [std::size_t(pos)];
		float const level = led_mgr.get_key_led_value(i);
		float& shown = _led_shown_arr [std::size_t(i)];
		// After a zone move the stored levels belong to another octave, while a key may still hold
		// a level from an earlier stay, so the piano is asked. Exact comparison is fine because
		// the stored value is a plain copy of a level read before.
		if (level != (known_flag ? shown : _piano.get_overlay_intensity(key)))
		{
			_piano.set_overlay_intensity(key, level);
			changed_flag = true;
		}
		// Stored even when nothing changed, so that one pass fills the array for the new zone.
		shown = level;
	}
	// Set after the loop, when the stored levels really belong to this offset.
	_led_shown_offset = _offset;
	// One redraw serves all the keys changed in this tick.
	if (changed_flag)
	{
		_piano.refresh_display();
	}
}

int GuiKeyboardFrolix::send_message(pengui::MessageInterface& /*msg*/)
{
	_kbd_mgr.show_auto_changes();
	update_varnix_leds();
	return 0;
}

void GuiKeyboardFrolix::restore()
{
	detach_varnix_followers();
}
