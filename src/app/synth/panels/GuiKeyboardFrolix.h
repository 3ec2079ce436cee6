#pragma once

#include "synth/panels/GuiKeyboardCommon.h"
#include "synth/panels/GuiKeyboardInterface.h"
#include "synth/panels/GuiPart.h"

#include "basic/DynArray.h"
#include "pengui/BoundingBoxNullChecker.h"
#include "pengui/Knob.h"
#include "pengui/MessageHandlerInterface.h"
#include "pengui/PicLayer.h"
#include "pengui/PushButton.h"
#include "pengui/TextBox.h"

#include <array>
#include <climits>
#include <cstdint>

class PanePresetMgr;

namespace mppi
{
class DspInterface;
class MidiReceiverInterface;
class VarnLedMgrInterface;
}

// The keyboard panel along the bottom of the window: 108 playable keys
// (notes 12 to 119), the pitch and mod wheels, the bend-range switch and the
// hold button, all through the on-screen keyboard manager; the Varnix zone
// (the octave of the Varnix key offset) drawn with its own key pictures, lit
// with the Varnix key LEDs and named by a picture layer per Varnix mode; and
// the twelve preset-slot buttons laid over the zone like the keys they stand
// for, with the store button and the preset-name box.
//
// Key looks change by switching key types, never by redrawing pictures; the
// zone is redone only when the mode or offset really changed, and the LED
// refresh redraws the keys only when a zone level moved. Main thread.
class GuiKeyboardFrolix
:	public GuiPart
,	public GuiKeyboardInterface
,	public pengui::MessageHandlerInterface
,	public GuiKeyboardCommon
{
public:
	static constexpr int NBR_KEYS = 108;
	static constexpr int FIRST_NOTE = 12;
	static constexpr int NBR_SEMITONES = 12;
	static constexpr int NBR_SHAPES = 12;
	static constexpr int NBR_LOOKS = 3;   // plain, zone, LED overlay
	static constexpr int NBR_MODES = 7;
	static constexpr int OCTAVE_W = 76;
	static constexpr std::uint16_t NO_KEY = 0xFFFF;
	// First shape of the black keys.
	static constexpr int SHAPE_BLACK = 7;

	static constexpr std::int32_t KBD_X = 39;
	static constexpr std::int32_t KBD_Y = 53;
	static constexpr std::int32_t KBD_W = 684;
	static constexpr std::int32_t KBD_H = 59;
	static constexpr std::int32_t HOLD_X = 0;
	static constexpr std::int32_t HOLD_Y = 12;
	static constexpr std::int32_t PITCH_RANGE_X = 82;
	static constexpr std::int32_t PITCH_RANGE_Y = 3;
	static constexpr std::int32_t PITCH_WHEEL_X = 81;
	static constexpr std::int32_t PITCH_WHEEL_Y = 22;
	static constexpr std::int32_t MOD_WHEEL_X = 104;
	static constexpr std::int32_t MOD_WHEEL_Y = 22;
	static constexpr std::int32_t ZONE_BASE_X = 37;
	static constexpr std::int32_t ZONE_BASE_Y = 11;
	static constexpr std::int32_t BKG_CTRL_OFFSET_X = 0;
	static constexpr std::int32_t BKG_CTRL_OFFSET_Y = 0;
	static constexpr std::int32_t PST_CTRL_BASE_BTM_X = 5;
	static constexpr std::int32_t PST_CTRL_BASE_BTM_Y = 27;
	static constexpr std::int32_t PST_CTRL_BASE_TOP_X = 10;
	static constexpr std::int32_t PST_CTRL_BASE_TOP_Y = 19;
	static constexpr std::int32_t PST_CTRL_OFFSET_X = 11;
	static constexpr std::int32_t ALL_CTRL_OFFSET_X = 30;
	static constexpr std::int32_t ALL_CTRL_OFFSET_Y = 4;
	static constexpr std::int32_t MEM_CTRL_OFFSET_X = 13;
	static constexpr std::int32_t MEM_CTRL_OFFSET_Y = 4;
	static constexpr std::int32_t NAME_TB_X = 604;
	static constexpr std::int32_t NAME_TB_Y = 132;
	static constexpr std::int32_t NAME_TB_W = 119;
	static constexpr std::int32_t NAME_TB_H = 10;
	static constexpr std::int32_t NAME_TB_TEXT_COLOR = 0x3E3E3E;

	// Picture numbers of the key looks' first key, C.
	static constexpr int PB_BASE_PLAIN = 202;
	static constexpr int PB_BASE_ZONE = 214;
	static constexpr int PB_BASE_OVERLAY = 235;

	struct OctaveKey
	{
		int _shape;   // 0 to 6 white C D E F G A B, 7 to 11 black C# D# F# G# A#
		int _x;       // inside the octave
	};
	static constexpr OctaveKey _octave_arr [NBR_SEMITONES] =
	{
		{ 0, 0 }, { 7, 5 }, { 1, 11 }, { 8, 16 }, { 2, 21 }, { 3, 32 },
		{ 9, 38 }, { 4, 43 }, { 10, 49 }, { 5, 54 }, { 11, 60 }, { 6, 64 }
	};
	// Picture number of each key type, look * 12 + shape.
	static const std::array<int, NBR_LOOKS * NBR_SHAPES> _pb_nbr_arr;

	GuiKeyboardFrolix();
	~GuiKeyboardFrolix() override = default;

	// receiver: where the keys and wheels play, on the main thread.
	int init(JxvGuiHostInterface& gui, mppi::MidiReceiverInterface& receiver);
	int build();
	// Before shutdown: the Varnix followers forget their links.
	void restore();

	// Each tick of the fast timer: what the audio thread reported to the
	// keyboard manager, then the zone's LEDs.
	int send_message(pengui::MessageInterface& msg) override;

	void update_display();
	void move_contextual_zone(int offset);
	void update_varnix_leds();
	void show_preset_ctrl(bool show_flag);
	void show_zone_pic_layer(bool show_flag);
	void setup_keys();
	void set_keys_to_notes();
	// Drawing position of the key of a note, relative to the keys' area.
	static std::int32_t compute_key_pos_for_note(int note);
	void build_pst_pb_white(int slot, int base_x, int step_x, int y, int column);
	void build_pst_pb_black(int slot, int base_x, int step_x, int y, int column);
	void move_preset_button(int slot, int base_x, int step_x, int y, int column);
	void init_tb_preset_name(pengui::TextBox& box);

	pengui::PicLayer& use_zone_layer() { return _zone_layer; }
	pengui::FlipFlop& use_store_button() { return _store_button; }
	pengui::TextBox& use_name_box() { return _name_box; }
	int get_nbr_preset_buttons() const { return int(_preset_button_arr.size()); }
	pengui::PushButton& use_preset_button(int index) { return _preset_button_arr [std::size_t(index)]; }
	// NO_KEY outside the keys.
	std::uint16_t get_key_index(int pos) const;
	int get_varnix_mode() const { return _mode; }
	int get_varnix_offset() const { return _offset; }
	bool is_zone_layer_shown() const { return _zone_layer_shown_flag; }
	bool is_preset_ctrl_shown() const { return _preset_ctrl_shown_flag; }
	pengui::Coord2D get_zone_origin() const { return _zone_origin; }

private:
	void do_set_varnix_mode(int mode) override;
	void do_set_varnix_offset(int offset) override;
	void do_set_toggle_mode(bool on_flag) override;

	void connect_preset_pane();
	void skin_key_type(int type);

	std::array<std::uint16_t, NBR_KEYS> _key_index_arr;
	bool _zone_layer_shown_flag = false;
	bool _preset_ctrl_shown_flag = false;
	pengui::PicLayer _zone_layer;
	pengui::BoundingBoxNullChecker _zone_hit_checker;
	PanePresetMgr* _pane_preset_mgr_ptr = nullptr;
	basic::DynArray<pengui::PushButton> _preset_button_arr;
	pengui::FlipFlop _store_button;
	// Handed to the preset pane manager only; never shown.
	pengui::FlipFlop _scope_button;
	pengui::Knob _time_knob;
	pengui::TextBox _time_box;
	pengui::TextBox _name_box;
	// Handed to the preset pane manager only; never shown.
	pengui::PushButton _selector_button;
	std::int32_t _mode = 0;
	std::int32_t _offset = 0;
	bool _mode_changed_flag = true;
	bool _offset_changed_flag = true;
	pengui::Coord2D _zone_origin { ZONE_BASE_X, ZONE_BASE_Y };
	// The levels the zone's keys show, for the zone at _led_shown_offset:
	// the fast timer compares with these instead of reading the piano's keys.
	std::array<float, NBR_SEMITONES> _led_shown_arr {};
	std::int32_t _led_shown_offset = NO_LED_OFFSET;
	static constexpr std::int32_t NO_LED_OFFSET = INT32_MIN;
};
