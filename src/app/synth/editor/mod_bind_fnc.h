#pragma once

#include "synth/panels/JxvMainParamMgr.h"

#include "basic/SharedPtr.h"
#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/editor/AdsrParamMgr.h"
#include "mppi/editor/LfoParamMgr.h"
#include "mppi/editor/ModPanelMgrBase.h"
#include "mppi/editor/ModParamMgr.h"
#include "mppi/editor/NumParamListenerBase.h"
#include "pengui/ControlInterface.h"
#include "pengui/Knob.h"
#include "pengui/Switch.h"
#include "pengui/TextBox.h"

#include <array>

class JxvGuiHostInterface;

namespace pengui
{
class CtrlGroupItem;
}

// How an editor binds the LFO and envelope settings of a modulated
// parameter: the same steps in both editions, with the edition's styling
// sub-panels (L, A), its MIDI mapping panel (M) and the control group that
// shows the settings of the selected parameter.
namespace mod_bind_fnc
{

// Notches of the time knobs, in beats.
constexpr int LFO_PER_NOTCH_LEN = 31;
constexpr int ADSR_TIME_NOTCH_LEN = 36;
extern double const _lfo_per_notch_list [LFO_PER_NOTCH_LEN];
extern double const _adsr_time_notch_list [ADSR_TIME_NOTCH_LEN];

struct ModSetting
{
	int _type;
	int _index;
};

struct ModBoxes
{
	basic::SharedPtr<pengui::TextBox> _name_sptr;
	basic::SharedPtr<pengui::TextBox> _val_sptr;
	basic::SharedPtr<pengui::TextBox> _unit_sptr;
};

// Three fresh boxes for the caller to style.
ModBoxes make_boxes();
// The four groups, the styled boxes, the value box's listener.
void hand_over_boxes(mppi::ModPanelMgrBase& panel, int type, pengui::CtrlGroupItem& group, ModBoxes const& boxes);
// The control and its listener, joined by the meta control of the index;
// an index outside the list connects nothing.
void hand_over_ctrl(JxvGuiHostInterface& gui, mppi::ModPanelMgrBase& panel, int type, int index,
                    basic::SharedPtr<pengui::ControlInterface> const& ctrl_sptr,
                    basic::SharedPtr<mppi::NumParamListenerBase> const& listener_sptr);
basic::SharedPtr<mppi::NumParamListenerBase> make_lfo_listener(int type);
basic::SharedPtr<mppi::NumParamListenerBase> make_adsr_listener(int type);
void log_unbound(char const* what_0, int index);

template <class M>
void hand_over_midi_cmds(M& midi, mppi::ModPanelMgrBase& panel, ModSetting const* setting_arr, int nbr)
{
	for (int k = 0; k < nbr; ++k)
	{
		if (mppi::ModParamMgr* const sub_ptr = panel.use_sub_mgr(setting_arr [k]._type))
		{
			sub_ptr->set_optional_mgr(midi.create_cmd_for_mod_param(setting_arr [k]._index));
		}
	}
}

// Nothing is bound while the LFO sub-panel has not been initialised.
template <class L, class M>
void bind_lfo(JxvGuiHostInterface& gui, JxvMainParamMgr& mgr, L& look, M& midi, pengui::CtrlGroupItem& group,
              int amt, int per, int wf, int sh, int smooth, int resync)
{
	using P = mppi::LfoParamMgr;
	if (look.get_gui() == nullptr)
	{
		log_unbound("LFO", per);
		return;
	}
	P& lfo = mgr.use_lfo_mgr();
	std::array<ModSetting, 6> const setting_arr = {{
		{P::ParamType_DEPTH, amt}, {P::ParamType_PER, per}, {P::ParamType_WF, wf},
		{P::ParamType_SH, sh}, {P::ParamType_SMOOTH, smooth}, {P::ParamType_RESYNC, resync}
	}};
	for (ModSetting const& s : setting_arr)
	{
		lfo.set_index(s._type, s._index);
	}
	for (ModSetting const& s : setting_arr)
	{
		ModBoxes const boxes = make_boxes();
		look.setup_name_tb(*boxes._name_sptr);
		look.setup_val_tb(*boxes._val_sptr);
		look.setup_unit_tb(*boxes._unit_sptr);
		hand_over_boxes(lfo, s._type, group, boxes);
		basic::SharedPtr<pengui::ControlInterface> ctrl_sptr;
		if (s._type == P::ParamType_WF)
		{
			basic::SharedPtr<pengui::Switch> sw_sptr(new pengui::Switch);
			look.setup_type_ctrl(*sw_sptr);
			ctrl_sptr = sw_sptr;
		}
		else
		{
			basic::SharedPtr<pengui::Knob> knob_sptr(new pengui::Knob);
			switch (s._type)
			{
			case P::ParamType_DEPTH: look.setup_amp_ctrl(*knob_sptr); break;
			case P::ParamType_PER: look.setup_per_ctrl(*knob_sptr); break;
			case P::ParamType_SH: look.setup_sh_ctrl(*knob_sptr); break;
			case P::ParamType_SMOOTH: look.setup_smooth_ctrl(*knob_sptr); break;
			default: look.setup_resync_ctrl(*knob_sptr); break;
			}
			ctrl_sptr = knob_sptr;
		}
		hand_over_ctrl(gui, lfo, s._type, s._index, ctrl_sptr, make_lfo_listener(s._type));
	}
	hand_over_midi_cmds(midi, lfo, setting_arr.data(), int(setting_arr.size()));
}

// Nothing is bound while the envelope sub-panel has not been initialised.
template <class A, class M>
void bind_adsr(JxvGuiHostInterface& gui, JxvMainParamMgr& mgr, A& look, M& midi, pengui::CtrlGroupItem& group,
               int amt, int atk, int dcy, int sus_time, int sus_lvl, int rls, int velo)
{
	using P = mppi::AdsrParamMgr;
	if (look.get_gui() == nullptr)
	{
		log_unbound("envelope", amt);
		return;
	}
	P& adsr = mgr.use_adsr_mgr();
	std::array<ModSetting, 7> const setting_arr = {{
		{P::ParamType_AMT, amt}, {P::ParamType_ATK, atk}, {P::ParamType_DCY, dcy}, {P::ParamType_SUS_TIME, sus_time},
		{P::ParamType_SUS_LVL, sus_lvl}, {P::ParamType_RLS, rls}, {P::ParamType_VELO, velo}
	}};
	for (ModSetting const& s : setting_arr)
	{
		adsr.set_index(s._type, s._index);
	}
	for (ModSetting const& s : setting_arr)
	{
		ModBoxes const boxes = make_boxes();
		look.setup_adsr_name_tb(*boxes._name_sptr);
		look.setup_adsr_val_tb(*boxes._val_sptr);
		look.setup_adsr_unit_tb(*boxes._unit_sptr);
		hand_over_boxes(adsr, s._type, group, boxes);
		basic::SharedPtr<pengui::Knob> knob_sptr(new pengui::Knob);
		switch (s._type)
		{
		case P::ParamType_AMT: look.setup_adsr_amt_ctrl(*knob_sptr); break;
		case P::ParamType_ATK: look.setup_adsr_atk_ctrl(*knob_sptr); break;
		case P::ParamType_DCY: look.setup_adsr_dcy_ctrl(*knob_sptr); break;
		case P::ParamType_SUS_TIME: look.setup_adsr_sus_time_ctrl(*knob_sptr); break;
		case P::ParamType_SUS_LVL: look.setup_adsr_sus_lvl_ctrl(*knob_sptr); break;
		case P::ParamType_RLS: look.setup_adsr_rls_ctrl(*knob_sptr); break;
		default: look.setup_adsr_velo_ctrl(*knob_sptr); break;
		}
		hand_over_ctrl(gui, adsr, s._type, s._index, knob_sptr, make_adsr_listener(s._type));
	}
	hand_over_midi_cmds(midi, adsr, setting_arr.data(), int(setting_arr.size()));
}

}  // namespace mod_bind_fnc
