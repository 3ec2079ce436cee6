// This edition's binding of the LFO and envelope settings of modulated parameters.
#include "synth/edition2/JXVarnixGui.h"

#include "synth/panels/JxvMainParamMgr.h"
#include "synth/edition2/JXVarnixGuiData.h"
#include "synth/editor/mod_bind_fnc.h"

#include "mppi/midi/ParamMidiCmdMod.h"

namespace edition2
{

void JXVarnixGui::do_setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth,
                                          int resync)
{
	JXVarnixGuiData& d = use_data();
	// The six settings are all plain int and go on in the order received, so swapping two of them
	// would still compile.
	mod_bind_fnc::bind_lfo(*this, mgr, d.gui_mod.use_gui_lfo(), d.gui_midi, d.gui_layout.use_cgi(MOD_CGI), amt, per,
	                       wf, sh, smooth, resync);
}

void JXVarnixGui::do_setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time,
                                           int sus_lvl, int rls, int velo)
{
	JXVarnixGuiData& d = use_data();
	// As for the LFO, the controls go into group MOD_CGI, here with seven settings in the order
	// received.
	mod_bind_fnc::bind_adsr(*this, mgr, d.gui_mod.use_gui_adsr(), d.gui_midi, d.gui_layout.use_cgi(MOD_CGI), amt, atk,
	                        dcy, sus_time, sus_lvl, rls, velo);
}

void JXVarnixGui::do_setup_main_jxv_param_parts(JxvMainParamMgr& mgr)
{
	JXVarnixGuiData& d = use_data();
	// The manager receives addresses of objects inside the data holder, so they must not be used
	// once the editor is destroyed. The buttons belong to the edit panel, while the group passed
	// with them is the layout's MOD_CGI group.
	mgr.set_oscillo_mgr(&d.oscillo_mgr);
	mgr.set_copy_ctrl(&d.gui_edit.use_copy_button());
	mgr.set_paste_ctrl(&d.gui_edit.use_paste_button());
	mgr.set_copy_paste_ctrl_cgi(&d.gui_layout.use_cgi(MOD_CGI));
}

} // namespace edition2
