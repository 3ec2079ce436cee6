#pragma once

#include "basic/DynArray.h"

class JxvHPGuiMgr;
class JxvPresetMgr;
class SplProcGui;

namespace mppi
{
class HPGuiCmd;
class HPMasterMgr;
class ListenerBase;
class MasterMgr2;
class MetaControlList;
}

namespace pengui
{
class Knob;
class TimerMultiClient;
}

// The members that every edition's data holder has, as the editor root
// shared by the editions reaches them without knowing the holder's type.
struct JXVarnixGuiParts
{
	JxvPresetMgr* preset_mgr_ptr = nullptr;
	mppi::MetaControlList* mcl_ptr = nullptr;
	mppi::MasterMgr2* master_mgr_ptr = nullptr;
	mppi::HPGuiCmd* hp_gui_cmd_ptr = nullptr;
	JxvHPGuiMgr* hp_gui_mgr_ptr = nullptr;
	mppi::HPMasterMgr* hp_master_mgr_ptr = nullptr;
	basic::DynArray<pengui::Knob>* invisible_knob_arr_ptr = nullptr;
	basic::DynArray<mppi::ListenerBase>* invisible_listener_arr_ptr = nullptr;
	SplProcGui* spl_proc_gui_ptr = nullptr;
	pengui::TimerMultiClient* timer_slow_ptr = nullptr;
	pengui::TimerMultiClient* timer_fast_ptr = nullptr;

	// Any holder with the shared members under their common names.
	template <class D>
	static JXVarnixGuiParts of(D& d)
	{
		JXVarnixGuiParts p;
		p.preset_mgr_ptr = &d.preset_mgr;
		p.mcl_ptr = &d.mcl;
		p.master_mgr_ptr = &d.master_mgr;
		p.hp_gui_cmd_ptr = &d.hp_gui_cmd;
		p.hp_gui_mgr_ptr = &d.hp_gui_mgr;
		p.hp_master_mgr_ptr = &d.hp_master_mgr;
		p.invisible_knob_arr_ptr = &d.invisible_knob_arr;
		p.invisible_listener_arr_ptr = &d.invisible_listener_arr;
		p.spl_proc_gui_ptr = &d.spl_proc_gui;
		p.timer_slow_ptr = &d.timer_multi_client_slow;
		p.timer_fast_ptr = &d.timer_multi_client_fast;
		return p;
	}
};
