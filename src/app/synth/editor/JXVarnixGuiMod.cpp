// The editor's binding of the LFO and envelope settings of modulated parameters.
#include "synth/editor/JXVarnixGui.h"

#include "synth/panels/GuiMidi.h"
#include "synth/panels/GuiMod.h"
#include "synth/editor/JXVarnixGuiData.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/panels/JxvMainParamMgr.h"
#include "synth/editor/mod_bind_fnc.h"

#include "mppi/midi/ParamMidiCmdMod.h"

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

}  // namespace

void JXVarnixGui::setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth, int resync)
{
	do_setup_main_param_lfo(mgr, amt, per, wf, sh, smooth, resync);
}

void JXVarnixGui::setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time, int sus_lvl,
                                        int rls, int velo)
{
	do_setup_main_param_adsr(mgr, amt, atk, dcy, sus_time, sus_lvl, rls, velo);
}

void JXVarnixGui::do_setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth,
                                          int resync)
{
	JXVarnixGuiData& d = use_data();
	mod_bind_fnc::bind_lfo(*this, mgr, d.gui_mod.use_gui_lfo(), d.gui_midi, d.gui_layout.use_cgi(MOD_CGI), amt, per,
	                       wf, sh, smooth, resync);
}

void JXVarnixGui::do_setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time,
                                           int sus_lvl, int rls, int velo)
{
	JXVarnixGuiData& d = use_data();
	mod_bind_fnc::bind_adsr(*this, mgr, d.gui_mod.use_gui_adsr(), d.gui_midi, d.gui_layout.use_cgi(MOD_CGI), amt, atk,
	                        dcy, sus_time, sus_lvl, rls, velo);
}
