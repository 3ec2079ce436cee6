#pragma once

#include "synth/editor/CopyPasteModulation.h"
#include "synth/editor/JxvHPGuiMgr.h"
#include "synth/editor/JxvPresetMgr.h"
#include "synth/editor/SplProcGui.h"
#include "synth/edition2/GuiEdit.h"
#include "synth/edition2/GuiEffect.h"
#include "synth/edition2/GuiInfo.h"
#include "synth/edition2/GuiMaster.h"
#include "synth/edition2/GuiMidi.h"
#include "synth/edition2/GuiMod.h"
#include "synth/edition2/GuiOscilloMgr.h"
#include "synth/edition2/GuiPresets.h"
#include "synth/edition2/GuiTempo.h"
#include "synth/edition2/GuiVarnix.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/edition2/JxvGuiLayout.h"
#include "synth/presets/StateChunk.h"

#include "basic/DynArray.h"
#include "mppi/editor/CopyCtrlListener.h"
#include "mppi/hidden/HPGuiCmd.h"
#include "mppi/hidden/HPMasterMgr.h"
#include "mppi/editor/ListenerBase.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/PasteCtrlListener.h"
#include "pengui/Knob.h"
#include "pengui/TimerMultiClient.h"

namespace edition2
{

// Everything the second edition's editor owns, by value. Members are built
// in this order and go in the reverse one: the timers before their client
// panels, the layout before the panels whose controls it lists.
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
	GuiPresets gui_presets;
	GuiEffect gui_effect;
	GuiMod gui_mod;
	GuiOscilloMgr oscillo_mgr;
	GuiMaster gui_master;
	GuiVarnix gui_varnix;
	GuiMidi gui_midi;
	JxvGuiLayout gui_layout;
	JxvGuiCtrlSetup ctrl_setup;
	mppi::MetaControlList mcl;
	mppi::MasterMgr2 master_mgr;
	mppi::HPGuiCmd hp_gui_cmd;
	JxvHPGuiMgr hp_gui_mgr;
	mppi::HPMasterMgr hp_master_mgr;
	basic::DynArray<pengui::Knob> invisible_knob_arr;
	basic::DynArray<mppi::ListenerBase> invisible_listener_arr;
	CopyPasteModulation copy_paste;
	mppi::CopyCtrlListener copy_listener;
	mppi::PasteCtrlListener paste_listener;
	SplProcGui spl_proc_gui;
	pengui::TimerMultiClient timer_multi_client_slow;
	pengui::TimerMultiClient timer_multi_client_fast;
};

} // namespace edition2
