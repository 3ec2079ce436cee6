#pragma once

#include "synth/panels/GuiPart.h"
#include "synth/panels/MPCPresetCtrlListener.h"
#include "synth/panels/MPCPresetTbListener.h"
#include "synth/panels/MPCSelListener.h"
#include "synth/panels/MPCSelModeListener.h"

#include "basic/SharedPtr.h"
#include "pengui/Coord2D.h"
#include "mppi/hidden/HPMasterMgr.h"
#include "mppi/midi/MPCSelMode.h"
#include "pengui/FlipFlop.h"
#include "pengui/PushButton.h"
#include "pengui/TextBox.h"

#include <cstdint>
#include <map>

namespace mppi
{
class MCGroupMgr;
class ParamMidiCmdMain;
class ParamMidiCmdMod;
}

namespace pengui
{
class ControlInterface;
class CtrlGroupItem;
class PicLayer;
class Spin;
}

// What an edition's MIDI mapping panel looks like: the places and frames of
// its controls, in the panel's control group, and its text colours.
struct GuiMidiLook
{
	pengui::Coord2D _name_tb_pos;
	pengui::Coord2D _name_tb_size;
	pengui::Coord2D _src_ctrl_pos;
	pengui::Coord2D _src_tb_pos;
	pengui::Coord2D _src_tb_size;
	pengui::Coord2D _sens_ctrl_pos;
	pengui::Coord2D _sens_tb_pos;
	pengui::Coord2D _sens_tb_size;
	pengui::Coord2D _curve_ctrl_pos;
	pengui::Coord2D _curve_disp_pos;
	pengui::Coord2D _preset_ctrl_pos;
	pengui::Coord2D _preset_tb_pos;
	pengui::Coord2D _preset_tb_size;
	pengui::Coord2D _sel_used_ctrl_pos;
	pengui::Coord2D _sel_mode_ctrl_pos;
	std::int32_t _tb_color;
	std::int32_t _sens_tb_just;
	std::int32_t _preset_tb_color;
};

// The MIDI mapping panel: for one MIDI-modulatable parameter at a time, its
// MIDI source, sensitivity and curve; a selector of the parameters, the
// selection mode and the MIDI preset. Every parameter has a group of its
// own controls, made at init; selecting a group shows its controls in the
// panel's control group. Another edition derives with its own look, skins
// and control group.
class GuiMidi : public GuiPart
{
public:
	static constexpr std::int32_t NAME_TB_X = 25;
	static constexpr std::int32_t NAME_TB_Y = 6;
	static constexpr std::int32_t NAME_TB_W = 222;
	static constexpr std::int32_t NAME_TB_H = 14;
	static constexpr std::int32_t SRC_CTRL_X = 233;
	static constexpr std::int32_t SRC_CTRL_Y = 61;
	static constexpr std::int32_t SRC_TB_X = 85;
	static constexpr std::int32_t SRC_TB_Y = 66;
	static constexpr std::int32_t SRC_TB_W = 145;
	static constexpr std::int32_t SRC_TB_H = 14;
	static constexpr std::int32_t SENS_CTRL_X = 78;
	static constexpr std::int32_t SENS_CTRL_Y = 38;
	static constexpr std::int32_t SENS_TB_X = 55;
	static constexpr std::int32_t SENS_TB_Y = 51;
	static constexpr std::int32_t SENS_TB_W = 47;
	static constexpr std::int32_t SENS_TB_H = 15;
	static constexpr std::int32_t CURVE_CTRL_X = 150;
	static constexpr std::int32_t CURVE_CTRL_Y = 31;
	static constexpr std::int32_t CURVE_DISP_X = 129;
	static constexpr std::int32_t CURVE_DISP_Y = 23;
	static constexpr std::int32_t PRESET_CTRL_X = 53;
	static constexpr std::int32_t PRESET_CTRL_Y = 81;
	static constexpr std::int32_t PRESET_TB_X = 75;
	static constexpr std::int32_t PRESET_TB_Y = 85;
	static constexpr std::int32_t PRESET_TB_W = 145;
	static constexpr std::int32_t PRESET_TB_H = 13;
	static constexpr std::int32_t SEL_USED_CTRL_X = 233;
	static constexpr std::int32_t SEL_USED_CTRL_Y = 1;
	static constexpr std::int32_t SEL_MODE_CTRL_X = 210;
	static constexpr std::int32_t SEL_MODE_CTRL_Y = 21;
	static constexpr std::int32_t TB_COLOR = 0x3E3E3E;
	static constexpr std::int32_t PRESET_TB_COLOR = 0xE3E5E6;
	static const GuiMidiLook _look;

	// Hidden parameters: the preset, then three per DSP parameter p.
	static constexpr int HP_PRESET = 7;
	static int hp_src(int p) { return 8 + 3 * p; }
	static int hp_sens(int p) { return 9 + 3 * p; }
	static int hp_curve(int p) { return 10 + 3 * p; }

	// One curve step of the spin, normalised.
	static constexpr double CURVE_STEP = 0.04;

	typedef std::map<int, basic::SharedPtr<mppi::MCGroupMgr> > GroupMap;

	GuiMidi();
	~GuiMidi() override;

	GuiMidiLook const& use_look() const { return _look_ref; }

	// Throws std::bad_cast when the editor's DSP part is not the synthesizer's.
	int init(JxvGuiHostInterface& gui);
	int build();
	void restore() {}

	void init_mcl(int p, mppi::MCGroupMgr& group);
	void init_tb(pengui::TextBox& tb, int w, int h, bool editable_flag);

	// A command bound to the group of DSP parameter p; without such a group
	// (before init, or a parameter not MIDI-modulatable) it selects nothing.
	basic::SharedPtr<mppi::ParamMidiCmdMain> create_cmd_for_main_param(int p);
	basic::SharedPtr<mppi::ParamMidiCmdMod> create_cmd_for_mod_param(int p);

	GroupMap const& use_group_map() const { return _group_map; }
	// Null for a parameter without group.
	mppi::MCGroupMgr* find_group(int p) const;
	mppi::HPMasterMgr& use_hp_master_mgr() { return _hp_master_mgr; }
	mppi::MPCSelMode& use_sel_mode() { return _sel_mode; }
	pengui::PushButton& use_preset_btn() { return _preset_btn; }
	pengui::TextBox& use_preset_tb() { return _preset_tb; }
	pengui::PushButton& use_sel_btn() { return _sel_btn; }
	pengui::FlipFlop& use_sel_mode_ff() { return _sel_mode_ff; }
	MPCSelListener& use_sel_listener() { return _sel_listener; }
	MPCPresetCtrlListener& use_preset_ctrl_listener() { return _preset_ctrl_listener; }

protected:
	explicit GuiMidi(GuiMidiLook const& look);
	// The look an edition's panel gives by its layout constants, which both
	// editions name alike; sens_tb_just: the sensitivity box's justification.
	template <class Panel>
	static constexpr GuiMidiLook look_of(std::int32_t sens_tb_just);

private:
	// The edition's skins and the sensitivity control's kind; the defaults
	// are the first edition's.
	virtual void do_skin_src_btn(pengui::PushButton& ctrl);
	virtual basic::SharedPtr<pengui::ControlInterface> do_make_sens_ctrl();
	virtual void do_skin_sens_ctrl(pengui::ControlInterface& ctrl);
	virtual void do_skin_curve(pengui::Spin& ctrl);
	virtual void do_skin_curve_pic(pengui::PicLayer& ctrl);
	virtual void do_skin_fixed(pengui::PushButton& preset_btn, pengui::PushButton& sel_btn, pengui::FlipFlop& sel_mode_ff);
	// The panel's control group.
	virtual pengui::CtrlGroupItem& do_use_cgi();

	GuiMidiLook const& _look_ref;

	pengui::PushButton _preset_btn;
	MPCPresetCtrlListener _preset_ctrl_listener;
	pengui::TextBox _preset_tb;
	MPCPresetTbListener _preset_tb_listener;
	pengui::PushButton _sel_btn;
	MPCSelListener _sel_listener;
	mppi::HPMasterMgr _hp_master_mgr;
	GroupMap _group_map;
	mppi::MPCSelMode _sel_mode;
	pengui::FlipFlop _sel_mode_ff;
	MPCSelModeListener _sel_mode_listener;
};

template <class Panel>
constexpr GuiMidiLook GuiMidi::look_of(std::int32_t sens_tb_just)
{
	using pengui::Coord2D;
	return GuiMidiLook {
		Coord2D(Panel::NAME_TB_X, Panel::NAME_TB_Y), Coord2D(Panel::NAME_TB_W, Panel::NAME_TB_H),
		Coord2D(Panel::SRC_CTRL_X, Panel::SRC_CTRL_Y), Coord2D(Panel::SRC_TB_X, Panel::SRC_TB_Y),
		Coord2D(Panel::SRC_TB_W, Panel::SRC_TB_H), Coord2D(Panel::SENS_CTRL_X, Panel::SENS_CTRL_Y),
		Coord2D(Panel::SENS_TB_X, Panel::SENS_TB_Y), Coord2D(Panel::SENS_TB_W, Panel::SENS_TB_H),
		Coord2D(Panel::CURVE_CTRL_X, Panel::CURVE_CTRL_Y), Coord2D(Panel::CURVE_DISP_X, Panel::CURVE_DISP_Y),
		Coord2D(Panel::PRESET_CTRL_X, Panel::PRESET_CTRL_Y), Coord2D(Panel::PRESET_TB_X, Panel::PRESET_TB_Y),
		Coord2D(Panel::PRESET_TB_W, Panel::PRESET_TB_H), Coord2D(Panel::SEL_USED_CTRL_X, Panel::SEL_USED_CTRL_Y),
		Coord2D(Panel::SEL_MODE_CTRL_X, Panel::SEL_MODE_CTRL_Y), Panel::TB_COLOR, sens_tb_just, Panel::PRESET_TB_COLOR
	};
}
