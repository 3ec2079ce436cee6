#pragma once

#include "synth/editor/JXVarnixGui.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/skin/JxvGuiRscCompact.h"

namespace edition2
{

class GuiEdit;
class GuiEffect;
class GuiInfo;
class GuiMaster;
class GuiMidi;
class GuiMod;
class GuiOscilloMgr;
class GuiPresets;
class GuiTempo;
class GuiVarnix;
class JXVarnixGuiData;
class JxvGuiCtrlSetup;
class JxvGuiLayout;

// The second edition's editor root: the shared root's behaviour behind a
// 602 x 402 window with this edition's pictures, data holder and panels.
// Its accessors hand out this edition's parts; code shared by both editions
// reaches it as the common root.
class JXVarnixGui : public ::JXVarnixGui, public JxvGuiHostInterface
{
public:
	static constexpr int NBR_PIC = JxvGuiRscCompact::NBR_PIC;
	static constexpr int NBR_FONT = JxvGuiRscCompact::NBR_FONT;
	static constexpr int WINDOW_W = 602;
	static constexpr int WINDOW_H = 402;

	JXVarnixGui();
	~JXVarnixGui() override;

	// 0 when the pictures, then the fonts, load; -1 else.
	int load();

	mppi::SetupMgr& use_setup_mgr() override;
	PaneMgrInterface& use_pane_mgr() override;
	pengui::CtrlGroupItem& use_main_cgi() override;
	pengui::BackgroundItem& use_pane_bki() override;
	SplDisplayInterface& use_spl_display() override;

	GuiTempo& use_gui_tempo();
	GuiInfo& use_gui_info();
	GuiEdit& use_gui_edit();
	GuiPresets& use_gui_presets();
	GuiEffect& use_gui_effect();
	GuiMod& use_gui_mod();
	GuiOscilloMgr& use_oscillo_mgr();
	GuiMaster& use_gui_master();
	GuiVarnix& use_gui_varnix();
	pengui::MenuList& use_varnix_menu_list();
	// The Varnix mode and key-offset knobs, which the keyboard panel follows.
	mppi::CtrlBundle<pengui::Knob, mppi::VarnixParamMgr, mppi::VarnixListenerCtrl>& use_varnix_ctrl_mode();
	mppi::CtrlBundle<pengui::Knob, mppi::VarnixParamMgr, mppi::VarnixListenerCtrl>& use_varnix_ctrl_offset();
	GuiMidi& use_gui_midi();
	JxvGuiLayout& use_gui_layout();
	JxvGuiCtrlSetup& use_ctrl_setup();
	JXVarnixGuiData& use_data() { return *_data_ptr; }

	// The layout's group of the selected parameter's sub-controls.
	static constexpr int MOD_CGI = 5;

private:
	// The edition's face for its parts, and the common calls whose answer is
	// this edition's.
	JxvGuiCtrlSetup& do_use_edition_ctrl_setup() override { return use_ctrl_setup(); }
	JxvGuiLayout& do_use_edition_gui_layout() override { return use_gui_layout(); }
	GuiVarnix& do_use_edition_gui_varnix() override { return use_gui_varnix(); }
	pengui::MenuList& do_use_varnix_menu_list() override { return use_varnix_menu_list(); }
	VarnixKnobBundle& do_use_varnix_ctrl_mode() override { return use_varnix_ctrl_mode(); }
	VarnixKnobBundle& do_use_varnix_ctrl_offset() override { return use_varnix_ctrl_offset(); }

	int do_load_rsc() override;
	void do_build_panels() override;
	void do_post_build() override;
	void do_install_layout(pengui::WindowInterface& win) override;
	void do_open_before_window() override;
	void do_open_after_window() override;
	void do_open_last() override;
	void do_close_panels() override;
	void do_restore_panels() override;
	void do_set_ui_level_expert(bool expert_flag) override;
	void do_check_tempo_ctrl() override;
	void do_change_time_unit(mppi::TimeUnit& unit) override;
	// Modulated parameters (JXVarnixGuiMod.cpp): the LFO and envelope
	// settings and the sub-controls go into the layout's last group, with
	// the scopes.
	void do_setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth,
	                             int resync) override;
	void do_setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time, int sus_lvl, int rls,
	                              int velo) override;
	void do_setup_main_jxv_param_parts(JxvMainParamMgr& mgr) override;

	JXVarnixGuiData* _data_ptr = nullptr;
};

} // namespace edition2
