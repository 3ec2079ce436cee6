// The editor's face for its parts: each hook hands over what the root's own
// call of the same name does.
#include "synth/editor/JXVarnixGui.h"

pengui::Picture const& JXVarnixGui::do_get_pic(long index) const
{
	// The class's using declarations make the bare name mean mppi::GraphRscMixin's get_pic, so the
	// picture is read from the mixin and the call does not go back through the host interface's
	// own get_pic.
	return get_pic(index);
}

pengui::Picture const& JXVarnixGui::do_get_pic(char const* name_0) const
{
	return get_pic(name_0);
}

pengui::FontInterface const* JXVarnixGui::do_get_font(long index) const
{
	return get_font(index);
}

mppi::GraphRscMixin const& JXVarnixGui::do_use_graph_rsc() const
{
	// The mixin is a base of the editor: this hands the skin functions the whole picture set, from
	// which they take runs of frames by index.
	return *this;
}

JxvGuiCtrlSetup& JXVarnixGui::do_use_ctrl_setup()
{
	return use_ctrl_setup();
}

JxvGuiLayout& JXVarnixGui::do_use_gui_layout()
{
	return use_gui_layout();
}

pengui::CtrlGroupItem& JXVarnixGui::do_use_main_cgi()
{
	// The call is virtual, so an edition that overrides use_main_cgi is served through this hook
	// without overriding the hook too. The same holds for use_pane_bki and use_spl_display.
	return use_main_cgi();
}

pengui::BackgroundItem& JXVarnixGui::do_use_pane_bki()
{
	return use_pane_bki();
}

pengui::CtrlGroupItem& JXVarnixGui::do_use_midi_cgi()
{
	return use_midi_cgi();
}

pengui::TimerMultiClient& JXVarnixGui::do_use_timer_slow()
{
	return use_timer_multi_client_slow();
}

pengui::TimerMultiClient& JXVarnixGui::do_use_timer_fast()
{
	return use_timer_multi_client_fast();
}

mppi::HostGuiInterface* JXVarnixGui::do_get_host() const
{
	return get_host();
}

mppi::DspInterface* JXVarnixGui::do_get_dsp() const
{
	return get_dsp();
}

JxvGuiDspInterface* JXVarnixGui::do_get_gui_dsp() const
{
	return get_gui_dsp();
}

JxvGuiDspInterface& JXVarnixGui::do_use_gui_dsp() const
{
	return use_gui_dsp();
}

mppi::GuiInterface& JXVarnixGui::do_use_framework_gui()
{
	return *this;
}

mppi::MetaControlList& JXVarnixGui::do_use_mcl()
{
	return use_mcl();
}

JxvHPGuiMgr& JXVarnixGui::do_use_hp_gui_mgr()
{
	return use_hp_gui_mgr();
}

mppi::HPGuiCmd& JXVarnixGui::do_use_hp_gui_cmd()
{
	return use_hp_gui_cmd();
}

void JXVarnixGui::do_setup_main_param(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index)
{
	setup_main_param(mgr, listener, index);
}

void JXVarnixGui::do_set_main_mgr_mod(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index)
{
	set_main_mgr_mod(mgr, listener, index);
}

mppi::TimeUnit& JXVarnixGui::do_get_time_unit() const
{
	return get_time_unit();
}

void JXVarnixGui::do_set_time_unit(mppi::TimeUnit const& unit)
{
	// The public call has another name here. do_change_time_unit is a different virtual, which
	// takes the unit by non-const reference.
	change_time_unit(unit);
}

JxvPresetMgr& JXVarnixGui::do_use_preset_mgr()
{
	return use_preset_mgr();
}

BrowserPresetMgr& JXVarnixGui::do_use_browser_preset_mgr()
{
	return use_browser_preset_mgr();
}

SplDisplayInterface& JXVarnixGui::do_use_spl_display()
{
	return use_spl_display();
}

void JXVarnixGui::do_set_kbd_mgr(mppi::MidiGuiKbdMgrInterface* kbd_mgr_ptr)
{
	// The manager stays the caller's: whoever set it must pass null, or another manager, before
	// destroying it.
	set_kbd_mgr(kbd_mgr_ptr);
}

mppi::MidiGuiKbdMgrInterface* JXVarnixGui::do_use_kbd_mgr() const
{
	return use_kbd_mgr();
}

pengui::MenuList& JXVarnixGui::do_use_varnix_menu_list()
{
	return use_varnix_menu_list();
}

// The alias needs its class name because a leading return type is looked up outside the class. It
// must name the same CtrlBundle type that use_varnix_ctrl_mode returns, or the reference would not
// bind.
JxvGuiHostInterface::VarnixKnobBundle& JXVarnixGui::do_use_varnix_ctrl_mode()
{
	return use_varnix_ctrl_mode();
}

JxvGuiHostInterface::VarnixKnobBundle& JXVarnixGui::do_use_varnix_ctrl_offset()
{
	return use_varnix_ctrl_offset();
}
