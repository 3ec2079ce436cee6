// The editor's binding of the LFO and envelope settings of modulated parameters.
#include "synth/editor/JXVarnixGui.h"

#include "synth/panels/GuiMidi.h"
#include "synth/panels/GuiMod.h"
#include "synth/editor/JXVarnixGuiData.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/panels/JxvMainParamMgr.h"
#include "synth/editor/mod_bind_fnc.h"

#include "mppi/midi/ParamMidiCmdMod.h"

namespace
{

// The modulation controls' group of the layout.
constexpr int MOD_CGI = 3;

}  // namespace

void JXVarnixGui::setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth, int resync)
{
	// The public call is not virtual; an edition with another modulation area overrides the do_
	// hook, and callers stay unchanged.
	do_setup_main_param_lfo(mgr, amt, per, wf, sh, smooth, resync);
}

void JXVarnixGui::setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time, int sus_lvl,
                                        int rls, int velo)
{
	// The indices are all plain ints, so two swapped ones still compile and bind the wrong
	// parameters: keep the order the same down to bind_adsr.
	do_setup_main_param_adsr(mgr, amt, atk, dcy, sus_time, sus_lvl, rls, velo);
}

void JXVarnixGui::do_setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth,
                                          int resync)
{
	// use_data throws std::logic_error in an edition with another holder, so such an edition must
	// override this hook.
	JXVarnixGuiData& d = use_data();
	mod_bind_fnc::bind_lfo(*this, mgr, d.gui_mod.use_gui_lfo(), d.gui_midi, d.gui_layout.use_cgi(MOD_CGI), amt, per,
	                       wf, sh, smooth, resync);
}

void JXVarnixGui::do_setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time,
                                           int sus_lvl, int rls, int velo)
{
	// Tied to the first edition's holder like the LFO hook: an edition overriding one needs to
	// override the other as well.
	JXVarnixGuiData& d = use_data();
	mod_bind_fnc::bind_adsr(*this, mgr, d.gui_mod.use_gui_adsr(), d.gui_midi, d.gui_layout.use_cgi(MOD_CGI), amt, atk,
	                        dcy, sus_time, sus_lvl, rls, velo);
}
