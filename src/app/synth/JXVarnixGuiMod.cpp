// The editor's binding of the LFO and envelope settings of modulated parameters.
#include "synth/JXVarnixGui.h"

#include "synth/GuiMidi.h"
#include "synth/GuiMod.h"
#include "synth/JXVarnixGuiData.h"
#include "synth/JxvMainParamMgr.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/ModParamCtrlListener.h"
#include "mppi/ModParamTbListener.h"
#include "mppi/ParamMidiCmdMod.h"
#include "mppi/TimeNListenerAdsrTime.h"
#include "mppi/TimeNListenerLfoPer.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/Switch.h"
#include "pengui/TextBox.h"

#include <array>

// The table rises strictly from 1/64 to 256. The period listener receives its address and length,
// so both must agree: a length constant larger than the list would compile and leave zeros at the
// end.
double const JXVarnixGui::_lfo_per_notch_list [LFO_PER_NOTCH_LEN] = {
	1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
	2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256
};

// 1/92, not 1/96: the stored table's own value.
double const JXVarnixGui::_adsr_time_notch_list [ADSR_TIME_NOTCH_LEN] = {
	0, 1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64,
	1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
	2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256
};

namespace
{

// The modulation controls' group of the layout.
constexpr int MOD_CGI = 3;

// One row of the setup tables below. The type picks the slot within the modulation panel, while
// the index names the parameter in the meta control list and in the MIDI command.
struct ModSetting
{
	int _type;
	int _index;
};

// Everything a setting is given but its control: the four groups, the
// three boxes and the value box's listener. The caller styles the boxes.
template <class SB>
void hand_over_boxes(mppi::ModPanelMgrBase& panel, int type, pengui::CtrlGroupItem& group, SB style_boxes)
{
	panel.set_ctrl_cgi_ptr(type, &group);
	panel.set_tb_name_cgi_ptr(type, &group);
	panel.set_tb_val_cgi_ptr(type, &group);
	panel.set_tb_unit_cgi_ptr(type, &group);
	// Each setting gets boxes of its own. They are styled while the local pointers still hold
	// them, then handed to the panel.
	basic::SharedPtr<pengui::TextBox> name_sptr(new pengui::TextBox);
	basic::SharedPtr<pengui::TextBox> val_sptr(new pengui::TextBox);
	basic::SharedPtr<pengui::TextBox> unit_sptr(new pengui::TextBox);
	style_boxes(*name_sptr, *val_sptr, *unit_sptr);
	panel.set_tb_name(type, name_sptr);
	panel.set_tb_val(type, val_sptr);
	panel.set_tb_unit(type, unit_sptr);
	panel.set_tb_val_listener(type, basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamTbListener));
}

// The control and its listener, joined by the meta control of the index;
// an index outside the list connects nothing.
void hand_over_ctrl(JXVarnixGui& gui, mppi::ModPanelMgrBase& panel, int type, int index,
                    basic::SharedPtr<pengui::ControlInterface> const& ctrl_sptr,
                    basic::SharedPtr<mppi::NumParamListenerBase> const& listener_sptr)
{
	// The panel is handed the shared pointers first, because the connection below passes plain
	// references and carries no ownership.
	panel.set_ctrl(type, ctrl_sptr);
	panel.set_ctrl_listener(type, listener_sptr);
	mppi::MetaControlList& mcl = gui.use_mcl();
	// With ten meta controls, indices 0 to 9 connect; 10 or -1 still leaves the control and its
	// listener with the panel.
	if (index >= 0 && size_t(index) < mcl.size())
	{
		mcl [size_t(index)].connect(*ctrl_sptr, *listener_sptr);
	}
}

// Creates the MIDI command only when the panel has a sub-manager for this type; otherwise the
// setting is skipped without a message.
void hand_over_midi_cmd(GuiMidi& midi, mppi::ModPanelMgrBase& panel, ModSetting const& s)
{
	if (mppi::ModParamMgr* const sub_ptr = panel.use_sub_mgr(s._type))
	{
		sub_ptr->set_optional_mgr(midi.create_cmd_for_mod_param(s._index));
	}
}

}  // namespace

// Binds the six LFO settings in three passes over one table: parameter indices, then boxes with
// control and listener, then MIDI commands. The modulation area must exist beforehand, since its
// look object styles every widget made here.
void JXVarnixGui::setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth, int resync)
{
	using L = mppi::LfoParamMgr;
	L& lfo = mgr.use_lfo_mgr();
	GuiLfo& look = use_data().gui_mod.use_gui_lfo();
	if (look.get_gui() == nullptr)
	{
		// The test comes before the first change to the manager, so a refused LFO keeps no
		// half-made binding. The message identifies it by its period parameter.
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "JXVarnixGui: LFO of parameter %1% unbound, no modulation area", per);
		return;
	}
	pengui::CtrlGroupItem& group = use_gui_layout().use_cgi(MOD_CGI);
	// This table is the one place where arguments meet their roles. All six are plain integers, so
	// a swapped pair would compile and bind the wrong parameters.
	std::array<ModSetting, 6> const setting_arr = {{
		{L::ParamType_DEPTH, amt}, {L::ParamType_PER, per}, {L::ParamType_WF, wf},
		{L::ParamType_SH, sh}, {L::ParamType_SMOOTH, smooth}, {L::ParamType_RESYNC, resync}
	}};
	for (ModSetting const& s : setting_arr)
	{
		// A separate pass gives the panel all its indices before the first control or listener
		// arrives.
		lfo.set_index(s._type, s._index);
	}
	for (ModSetting const& s : setting_arr)
	{
		// The lambda may capture the look by reference because hand_over_boxes() calls it before
		// returning and does not keep it.
		hand_over_boxes(lfo, s._type, group, [&look] (pengui::TextBox& name, pengui::TextBox& val, pengui::TextBox& unit) {
			look.setup_name_tb(name);
			look.setup_val_tb(val);
			look.setup_unit_tb(unit);
		});
		// Held by base class so that the switch and the knob branches end in the same hand-over
		// call.
		basic::SharedPtr<pengui::ControlInterface> ctrl_sptr;
		// The waveform is the one setting with a switch. The other five are knobs that differ only
		// in their skin.
		if (s._type == L::ParamType_WF)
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
			case L::ParamType_DEPTH: look.setup_amp_ctrl(*knob_sptr); break;
			case L::ParamType_PER: look.setup_per_ctrl(*knob_sptr); break;
			case L::ParamType_SH: look.setup_sh_ctrl(*knob_sptr); break;
			case L::ParamType_SMOOTH: look.setup_smooth_ctrl(*knob_sptr); break;
			// Only the resync setting gets here. A type added to the table without its own case
			// would silently take the resync look.
			default: look.setup_resync_ctrl(*knob_sptr); break;
			}
			ctrl_sptr = knob_sptr;
		}
		// The period alone gets the listener with the notch table. The cast makes the base pointer
		// the type of the whole conditional, to which the other branch then converts.
		basic::SharedPtr<mppi::NumParamListenerBase> listener_sptr(
			(s._type == L::ParamType_PER)
				? static_cast<mppi::NumParamListenerBase*>(
					new mppi::TimeNListenerLfoPer(_lfo_per_notch_list, LFO_PER_NOTCH_LEN))
				: new mppi::ModParamCtrlListener);
		hand_over_ctrl(*this, lfo, s._type, s._index, ctrl_sptr, listener_sptr);
	}
	// MIDI commands come last, once all six settings have their controls and listeners.
	for (ModSetting const& s : setting_arr)
	{
		hand_over_midi_cmd(use_data().gui_midi, lfo, s);
	}
}

// Works like setup_main_param_lfo(), with seven settings that are all knobs. Without a modulation
// area it logs the amount parameter and leaves the envelope manager unchanged.
void JXVarnixGui::setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time, int sus_lvl,
                                        int rls, int velo)
{
	using A = mppi::AdsrParamMgr;
	A& adsr = mgr.use_adsr_mgr();
	GuiModAdsr& look = use_data().gui_mod.use_gui_adsr();
	if (look.get_gui() == nullptr)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "JXVarnixGui: envelope of parameter %1% unbound, no modulation area", amt);
		return;
	}
	pengui::CtrlGroupItem& group = use_gui_layout().use_cgi(MOD_CGI);
	// Sustain time stands before sustain level, as in the parameter list; callers must keep that
	// order.
	std::array<ModSetting, 7> const setting_arr = {{
		{A::ParamType_AMT, amt}, {A::ParamType_ATK, atk}, {A::ParamType_DCY, dcy}, {A::ParamType_SUS_TIME, sus_time},
		{A::ParamType_SUS_LVL, sus_lvl}, {A::ParamType_RLS, rls}, {A::ParamType_VELO, velo}
	}};
	for (ModSetting const& s : setting_arr)
	{
		adsr.set_index(s._type, s._index);
	}
	for (ModSetting const& s : setting_arr)
	{
		hand_over_boxes(adsr, s._type, group, [&look] (pengui::TextBox& name, pengui::TextBox& val, pengui::TextBox& unit) {
			look.setup_adsr_name_tb(name);
			look.setup_adsr_val_tb(val);
			look.setup_adsr_unit_tb(unit);
		});
		basic::SharedPtr<pengui::Knob> knob_sptr(new pengui::Knob);
		// Attack, decay, sustain time and release raise this flag and get the listener with the
		// envelope notch table. Amount, sustain level and velocity keep the plain one.
		bool time_flag = false;
		switch (s._type)
		{
		case A::ParamType_AMT: look.setup_adsr_amt_ctrl(*knob_sptr); break;
		case A::ParamType_ATK: look.setup_adsr_atk_ctrl(*knob_sptr); time_flag = true; break;
		case A::ParamType_DCY: look.setup_adsr_dcy_ctrl(*knob_sptr); time_flag = true; break;
		case A::ParamType_SUS_TIME: look.setup_adsr_sus_time_ctrl(*knob_sptr); time_flag = true; break;
		case A::ParamType_SUS_LVL: look.setup_adsr_sus_lvl_ctrl(*knob_sptr); break;
		case A::ParamType_RLS: look.setup_adsr_rls_ctrl(*knob_sptr); time_flag = true; break;
		// Only velocity gets here; a new type needs its own case, and the flag as well if it is a
		// time.
		default: look.setup_adsr_velo_ctrl(*knob_sptr); break;
		}
		basic::SharedPtr<mppi::NumParamListenerBase> listener_sptr(
			time_flag
				? static_cast<mppi::NumParamListenerBase*>(
					new mppi::TimeNListenerAdsrTime(_adsr_time_notch_list, ADSR_TIME_NOTCH_LEN))
				: new mppi::ModParamCtrlListener);
		// The knob pointer converts to a temporary base pointer, which lasts until the call
		// returns.
		hand_over_ctrl(*this, adsr, s._type, s._index, knob_sptr, listener_sptr);
	}
	for (ModSetting const& s : setting_arr)
	{
		hand_over_midi_cmd(use_data().gui_midi, adsr, s);
	}
}
