#pragma once

#include "synth/editor/GuiEdit.h"
#include "synth/panels/GuiEffect.h"
#include "synth/editor/GuiInfo.h"
#include "synth/panels/GuiMaster.h"
#include "synth/panels/GuiMidi.h"
#include "synth/panels/GuiMod.h"
#include "synth/editor/GuiOscilloMgr.h"
#include "synth/editor/GuiTempo.h"
#include "synth/panels/GuiVarnix.h"
#include "synth/editor/JxvGuiCtrlSetup.h"
#include "synth/editor/JxvGuiLayout.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/editor/JxvPresetMgr.h"
#include "synth/editor/SplProcGui.h"
#include "synth/presets/StateChunk.h"

#include "basic/DynArray.h"
#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPMasterMgr.h"
#include "mppi/editor/ListenerBase.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/MetaControlList.h"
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
	JxvPresetMgr preset_mgr { StateChunk::NBR_PROG };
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
