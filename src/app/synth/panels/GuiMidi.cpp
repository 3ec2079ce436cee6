/*
 * Builds the MIDI mapping panel: one preset selector, a parameter selector and, for each
 * MIDI-modulatable parameter, a group holding its source, sensitivity and curve controls. init
 * binds listeners and fills _group_map; build then skins and places the fixed controls and selects
 * the first group. All groups share _hp_master_mgr, and their controls go to the control group
 * that do_use_cgi returns. The commands made for parameters look their group up in the same map.
 */
#include "synth/panels/GuiMidi.h"

#include "synth/editor/GuiConstants.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "mppi/midi/MPCMgrInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/presets/JxvMPCPresetConf.h"
#include "synth/panels/MPCCurveCtrlListener.h"
#include "synth/panels/MPCSensCtrlListener.h"
#include "synth/panels/MPCSrcCtrlListener.h"
#include "synth/editor/gui_tb_fnc.h"

#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "mppi/editor/MCGroupMgr.h"
#include "mppi/editor/MCParamTbListener.h"
#include "mppi/midi/ParamMidiCmdMain.h"
#include "mppi/midi/ParamMidiCmdMod.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/PicLayer.h"
#include "pengui/Spin.h"

#include <typeinfo>

const GuiMidiLook GuiMidi::_look = look_of<GuiMidi>(pengui::TextFrame::Justification_CENTER);

// Delegates with the first edition's look; a derived edition passes its own to the protected
// constructor.
GuiMidi::GuiMidi()
:	GuiMidi(_look)
{
}

// Only a reference to the look is kept, so the look must outlive the panel. _sel_mode is declared
// before _sel_mode_listener and so is already constructed when the listener receives it.
GuiMidi::GuiMidi(GuiMidiLook const& look)
:	_look_ref(look)
,	_preset_ctrl_listener(JxvMPCPresetConf::use_preset_conf())
,	_sel_listener(MPCSelListener::Type_USED)
,	_sel_mode(1)
,	_sel_mode_listener(_sel_mode)
{
}

// Defined here because the header only forward-declares MCGroupMgr, whose full type is known at
// this point.
GuiMidi::~GuiMidi() = default;

// Like the skin methods below, this goes through _gui_ptr and so works only once init has called
// set_gui.
pengui::CtrlGroupItem& GuiMidi::do_use_cgi()
{
	return _gui_ptr->use_midi_cgi();
}

void GuiMidi::do_skin_src_btn(pengui::PushButton& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_pb_200(ctrl);
}

basic::SharedPtr<pengui::ControlInterface> GuiMidi::do_make_sens_ctrl()
{
	return basic::SharedPtr<pengui::ControlInterface>(new pengui::Knob);
}

// The cast relies on do_make_sens_ctrl having made a Knob: an edition that overrides one with
// another kind of control must override both.
void GuiMidi::do_skin_sens_ctrl(pengui::ControlInterface& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_kn_60(static_cast<pengui::Knob&>(ctrl));
}

void GuiMidi::do_skin_curve(pengui::Spin& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_sp_11(ctrl);
}

void GuiMidi::do_skin_curve_pic(pengui::PicLayer& ctrl)
{
	_gui_ptr->use_ctrl_setup().setup_pl_11(ctrl);
}

void GuiMidi::do_skin_fixed(pengui::PushButton& preset_btn, pengui::PushButton& sel_btn, pengui::FlipFlop& sel_mode_ff)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	skin.setup_pb_234(preset_btn);
	skin.setup_pb_200(sel_btn);
	skin.setup_ff_75(sel_mode_ff);
}

// Runs after construction, so the virtual skin and control group calls reached through init_mcl go
// to the derived edition.
int GuiMidi::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	JxvHPGuiMgr& hp_mgr = gui.use_hp_gui_mgr();
	mppi::HPMetaControlList& mcl = hp_mgr.use_hp_mcl();
	mppi::HPGuiCmd& cmd = gui.use_hp_gui_cmd();
	JxvGuiDspInterface* const dsp_ptr = gui.get_gui_dsp();
	// Checked before any listener is bound, as the mapping manager used below comes from this
	// part.
	if (dsp_ptr == nullptr)
	{
		throw std::bad_cast();
	}

	// Filled before the loop below, since init_mcl hands this manager to every group.
	_hp_master_mgr.set_cmd_ptr(&cmd);
	_hp_master_mgr.set_dsp_ptr(gui.get_dsp());
	_hp_master_mgr.set_mcl_ptr(&mcl);
	_hp_master_mgr.set_mgr_ptr(&hp_mgr);

	_preset_btn.set_listener(&_preset_ctrl_listener);
	_preset_ctrl_listener.set_ci(_preset_btn);
	_preset_ctrl_listener.set_meta_list(mcl);
	_preset_ctrl_listener.set_cmd(cmd);
	_preset_ctrl_listener.associate_param(HP_PRESET, hp_mgr.use_param_ref(HP_PRESET));
	_preset_ctrl_listener.set_display(_preset_tb);
	_preset_ctrl_listener.build_menu();
	mcl [HP_PRESET].connect(_preset_btn, _preset_ctrl_listener);

	_preset_tb.set_listener(&_preset_tb_listener);
	_preset_tb_listener.set_ci(_preset_tb);
	_preset_tb_listener.set_meta_list(mcl);
	_preset_tb_listener.set_cmd(cmd);
	// The box follows the same hidden parameter as the preset button and is linked to that
	// button's listener.
	_preset_tb_listener.associate_param(HP_PRESET, hp_mgr.use_param_ref(HP_PRESET));
	_preset_tb_listener.set_ctrl_listener(_preset_ctrl_listener);

	mppi::MPCMgrInterface& mpc_mgr = dsp_ptr->use_mpc_mgr();
	_sel_listener.set_ci(_sel_btn);
	_sel_listener.init(mpc_mgr, _hp_master_mgr);
	_sel_btn.set_listener(&_sel_listener);

	// Replaces the 1 given at construction, before the flip-flop gets its listener.
	_sel_mode.set_mode(0);
	_sel_mode_ff.push_back_listener(&_sel_mode_listener);
	_sel_mode_listener.set_ci(_sel_mode_ff);

	int const n = mpc_mgr.get_nbr_params();
	int const m = mpc_mgr.get_nbr_midi_params();
	// p walks the parameters and g counts the groups made. With n = 5, m = 2 and only parameters 1
	// and 3 modulatable, p skips from 0 to 1, then from 2 to 3, and the loop ends at g = 2 with
	// keys 1 and 3 in the map.
	for (int p = 0, g = 0; p < n && g < m; ++p, ++g)
	{
		while (p < n && !mpc_mgr.is_param_midi(p))
		{
			++p;
		}
		// Reached when the tail holds no modulatable parameter; p would otherwise be out of range
		// for the binding.
		if (p >= n)
		{
			break;
		}
		// Kept only once bound: a failed binding takes its group with it.
		basic::SharedPtr<mppi::MCGroupMgr> group_sptr(new mppi::MCGroupMgr);
		init_mcl(p, *group_sptr);
		_group_map [p] = group_sptr;
	}
	return 0;
}

// Applies the edition's common text colour. Of the boxes set up here, only the sensitivity one is
// editable.
void GuiMidi::init_tb(pengui::TextBox& tb, int w, int h, bool editable_flag)
{
	gui_tb_setup(*_gui_ptr, tb, { GuiConstants::DEFAULT_FONT, editable_flag, 0, long(_look_ref._tb_color), "a browser pane tb :" }, w, h);
}

// Makes the controls, displays and listeners of one parameter, skins and places them, then hands
// them all to the group. p must be a valid DSP parameter index, as the hidden indices are computed
// from it.
void GuiMidi::init_mcl(int p, mppi::MCGroupMgr& group)
{
	using G = mppi::MCGroupMgr;
	GuiMidiLook const& l = _look_ref;

	basic::SharedPtr<pengui::TextBox> name_tb_sptr(new pengui::TextBox);
	basic::SharedPtr<pengui::PushButton> src_btn_sptr(new pengui::PushButton);
	basic::SharedPtr<pengui::Spin> curve_sptr(new pengui::Spin);
	basic::SharedPtr<pengui::ControlInterface> sens_sptr = do_make_sens_ctrl();
	basic::SharedPtr<MPCSrcCtrlListener> src_listener_sptr(new MPCSrcCtrlListener);
	basic::SharedPtr<MPCCurveCtrlListener> curve_listener_sptr(new MPCCurveCtrlListener);
	basic::SharedPtr<MPCSensCtrlListener> sens_listener_sptr(new MPCSensCtrlListener);
	basic::SharedPtr<pengui::TextBox> src_tb_sptr(new pengui::TextBox);
	basic::SharedPtr<pengui::TextBox> sens_tb_sptr(new pengui::TextBox);
	basic::SharedPtr<pengui::PicLayer> curve_pic_sptr(new pengui::PicLayer);

	do_skin_src_btn(*src_btn_sptr);
	src_btn_sptr->set_rel_coord(l._src_ctrl_pos);
	do_skin_curve(*curve_sptr);
	// Both quick steps equal one curve step: 0.04 of the normalised range, so 25 steps cross it
	// from 0 to 1.
	curve_sptr->set_quick_step(CURVE_STEP);
	curve_sptr->set_very_quick_step(CURVE_STEP);
	curve_sptr->set_rel_coord(l._curve_ctrl_pos);
	do_skin_sens_ctrl(*sens_sptr);
	sens_sptr->set_rel_coord(l._sens_ctrl_pos);
	init_tb(*src_tb_sptr, l._src_tb_size.x, l._src_tb_size.y, false);
	src_tb_sptr->set_rel_coord(l._src_tb_pos);
	init_tb(*sens_tb_sptr, l._sens_tb_size.x, l._sens_tb_size.y, true);
	sens_tb_sptr->set_justification(pengui::TextFrame::Justification(l._sens_tb_just));
	sens_tb_sptr->set_rel_coord(l._sens_tb_pos);
	init_tb(*name_tb_sptr, l._name_tb_size.x, l._name_tb_size.y, false);
	name_tb_sptr->set_rel_coord(l._name_tb_pos);
	do_skin_curve_pic(*curve_pic_sptr);
	curve_pic_sptr->set_rel_coord(l._curve_disp_pos);
	basic::SharedPtr<mppi::MCParamTbListener> src_tb_listener_sptr(new mppi::MCParamTbListener);
	basic::SharedPtr<mppi::MCParamTbListener> sens_tb_listener_sptr(new mppi::MCParamTbListener);

	group.set_master_mgr_ptr(_hp_master_mgr);
	group.set_main_index(p);
	// Three consecutive hidden parameters per DSP parameter, after the preset at 7: p = 0 gives 8,
	// 9 and 10 for source, sensitivity and curve, and p = 2 gives 14, 15 and 16.
	group.set_index(G::ParamType_SRC, hp_src(p));
	group.set_index(G::ParamType_SENS, hp_sens(p));
	group.set_index(G::ParamType_CURVE, hp_curve(p));
	group.set_ctrl(G::ParamType_SRC, src_btn_sptr);
	group.set_ctrl(G::ParamType_SENS, sens_sptr);
	group.set_ctrl(G::ParamType_CURVE, curve_sptr);
	group.set_disp_ctrl(G::ParamType_SRC, src_tb_sptr);
	group.set_disp_ctrl(G::ParamType_SENS, sens_tb_sptr);
	// The curve is shown by a picture instead of a text box, so it gets no display listener below.
	group.set_disp_ctrl(G::ParamType_CURVE, curve_pic_sptr);
	group.set_ctrl_listener(G::ParamType_SRC, src_listener_sptr);
	group.set_ctrl_listener(G::ParamType_SENS, sens_listener_sptr);
	group.set_ctrl_listener(G::ParamType_CURVE, curve_listener_sptr);
	group.set_disp_listener(G::ParamType_SRC, src_tb_listener_sptr);
	group.set_disp_listener(G::ParamType_SENS, sens_tb_listener_sptr);
	group.set_cgi_ptr(&do_use_cgi());
	group.set_main_param_name_tb(name_tb_sptr);
	// Comes last, once the group has its indices, controls, displays and listeners.
	group.associate_param();
}

// Needs init first, for the editor pointer, the preset parameter and the groups.
int GuiMidi::build()
{
	GuiMidiLook const& l = _look_ref;
	pengui::CtrlGroupItem& cgi = do_use_cgi();
	do_skin_fixed(_preset_btn, _sel_btn, _sel_mode_ff);
	_preset_btn.set_rel_coord(l._preset_ctrl_pos);
	_sel_btn.set_rel_coord(l._sel_used_ctrl_pos);
	_sel_mode_ff.set_rel_coord(l._sel_mode_ctrl_pos);
	init_tb(_preset_tb, l._preset_tb_size.x, l._preset_tb_size.y, false);
	_preset_tb.set_rel_coord(l._preset_tb_pos);
	// Must follow init_tb, which gives the box the common colour.
	_preset_tb.set_font_color(long(l._preset_tb_color));
	cgi.push_back(_preset_btn);
	cgi.push_back(_sel_btn);
	cgi.push_back(_sel_mode_ff);
	cgi.push_back(_preset_tb);
	// The text init cleared: the preset shown now.
	_preset_ctrl_listener.change_num_val(double(_preset_ctrl_listener.use_param().get_norm_val()), 0);
	// The map is ordered, so this picks the group with the lowest parameter index; with no groups,
	// none is selected.
	if (!_group_map.empty())
	{
		_group_map.begin()->second->select();
	}
	return 0;
}

// Uses find because operator[] would insert an empty entry for an unknown p. The pointer is
// borrowed from the map, which keeps its share of the group.
mppi::MCGroupMgr* GuiMidi::find_group(int p) const
{
	GroupMap::const_iterator const it = _group_map.find(p);
	return (it != _group_map.end()) ? it->second.get() : nullptr;
}

// The result is a command object even when p has no group; it is then left without init.
basic::SharedPtr<mppi::ParamMidiCmdMain> GuiMidi::create_cmd_for_main_param(int p)
{
	basic::SharedPtr<mppi::ParamMidiCmdMain> cmd_sptr(new mppi::ParamMidiCmdMain);
	if (mppi::MCGroupMgr* const group_ptr = find_group(p))
	{
		cmd_sptr->init(*group_ptr);
	}
	return cmd_sptr;
}

basic::SharedPtr<mppi::ParamMidiCmdMod> GuiMidi::create_cmd_for_mod_param(int p)
{
	basic::SharedPtr<mppi::ParamMidiCmdMod> cmd_sptr(new mppi::ParamMidiCmdMod);
	if (mppi::MCGroupMgr* const group_ptr = find_group(p))
	{
		// Passes the same mode object that the flip-flop's listener was built on.
		cmd_sptr->init(*group_ptr, _sel_mode);
	}
	return cmd_sptr;
}
