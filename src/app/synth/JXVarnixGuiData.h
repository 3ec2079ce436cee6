#pragma once

#include "synth/GuiEdit.h"
#include "synth/GuiEffect.h"
#include "synth/GuiInfo.h"
#include "synth/GuiMaster.h"
#include "synth/GuiMidi.h"
#include "synth/GuiMod.h"
#include "synth/GuiOscilloMgr.h"
#include "synth/GuiTempo.h"
#include "synth/GuiVarnix.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/JxvGuiLayout.h"
#include "synth/JxvHPGuiMgr.h"
#include "synth/JxvPresetMgr.h"
#include "synth/SplProcGui.h"

#include "basic/DynArray.h"
#include "mppi/HPGuiCmd.h"
#include "mppi/HPMasterMgr.h"
#include "mppi/ListenerBase.h"
#include "mppi/MasterMgr2.h"
#include "mppi/MetaControlList.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/TimerMultiClient.h"

// Everything the editor owns, by value. Members are built in this order and
// go in the reverse one: the timers first, the panels last. The layout goes
// before the centre area, whose pane tree hangs in it.
class JXVarnixGuiData
{
public:
	JXVarnixGuiData() = default;
	JXVarnixGuiData(JXVarnixGuiData const&) = delete;
	JXVarnixGuiData& operator=(JXVarnixGuiData const&) = delete;
	virtual ~JXVarnixGuiData() = default;

	// One preset per program of the bank. Its listeners serve controls of
	// the panels below, which the layout's teardown still notifies: it goes
	// after them.
	JxvPresetMgr preset_mgr { 12 };
	GuiTempo gui_tempo;
	GuiInfo gui_info;
	GuiEdit gui_edit;
	GuiEffect gui_effect;
	GuiMod gui_mod;
	// The MIDI mapping panel's controls while shown; outlives the panel.
	pengui::CtrlGroupItem midi_cgi;
	GuiMidi gui_midi;
	GuiOscilloMgr oscillo_mgr;
	GuiMaster gui_master;
	GuiVarnix gui_varnix;
	JxvGuiLayout gui_layout;
	JxvGuiCtrlSetup ctrl_setup;
	mppi::MetaControlList mcl;
	mppi::MasterMgr2 master_mgr;
	mppi::HPGuiCmd hp_gui_cmd;
	JxvHPGuiMgr hp_gui_mgr;
	mppi::HPMasterMgr hp_master_mgr;
	basic::DynArray<pengui::Knob> invisible_knob_arr;
	basic::DynArray<mppi::ListenerBase> invisible_listener_arr;
	SplProcGui spl_proc_gui;
	pengui::TimerMultiClient timer_multi_client_slow;
	pengui::TimerMultiClient timer_multi_client_fast;
};
