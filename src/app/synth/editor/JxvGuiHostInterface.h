#pragma once

class JxvGuiDspInterface;

class BrowserPresetMgr;
class JxvGuiCtrlSetup;
class JxvGuiLayout;
class JxvHPGuiMgr;
class JxvMainParamMgr;
class JxvPresetMgr;
class SplDisplayInterface;

namespace mppi
{
template <class CT, class MT, class LT> class CtrlBundle;
class DspInterface;
class GraphRscMixin;
class GuiInterface;
class HPGuiCmd;
class HostGuiInterface;
class MainParamCtrlListener;
class MetaControlList;
class MidiGuiKbdMgrInterface;
class TimeUnit;
class VarnixListenerCtrl;
class VarnixParamMgr;
}

namespace pengui
{
class BackgroundItem;
class CtrlGroupItem;
class FontInterface;
class Knob;
class MenuList;
class Picture;
class TimerMultiClient;
}

// What a panel, manager or listener asks of the editor that owns it: the
// pictures, layout and control set-up, the timers, the parameters' plumbing
// and the DSP part's editor face. Parts know the editor through this face
// only, so a part builds without the root and its other parts, and a test can
// host one. Main thread only.
class JxvGuiHostInterface
{
public:
	using VarnixKnobBundle = mppi::CtrlBundle<pengui::Knob, mppi::VarnixParamMgr, mppi::VarnixListenerCtrl>;

	virtual ~JxvGuiHostInterface() = default;

	// The edition's pictures and fonts by resource index.
	pengui::Picture const& get_pic(long index) const { return do_get_pic(index); }
	pengui::Picture const& get_pic(char const* name_0) const { return do_get_pic(name_0); }
	pengui::FontInterface const* get_font(long index) const { return do_get_font(index); }
	// The same resources, for the skinning helpers that read them.
	mppi::GraphRscMixin const& use_graph_rsc() const { return do_use_graph_rsc(); }

	// Where the controls go and how they look.
	JxvGuiCtrlSetup& use_ctrl_setup() { return do_use_ctrl_setup(); }
	JxvGuiLayout& use_gui_layout() { return do_use_gui_layout(); }
	// The window's main control group, which the preset morph's timer
	// control joins.
	pengui::CtrlGroupItem& use_main_cgi() { return do_use_main_cgi(); }
	// The background item that shows the centre pane's picture.
	pengui::BackgroundItem& use_pane_bki() { return do_use_pane_bki(); }
	// The MIDI mapping panel's controls.
	pengui::CtrlGroupItem& use_midi_cgi() { return do_use_midi_cgi(); }

	// Twice a second, and at the scopes' rate.
	pengui::TimerMultiClient& use_timer_multi_client_slow() { return do_use_timer_slow(); }
	pengui::TimerMultiClient& use_timer_multi_client_fast() { return do_use_timer_fast(); }

	// The host and the DSP part; null before they are set.
	mppi::HostGuiInterface* get_host() const { return do_get_host(); }
	mppi::DspInterface* get_dsp() const { return do_get_dsp(); }
	// Null without the synthesizer's DSP part; the use_ form throws
	// std::bad_cast then.
	JxvGuiDspInterface* get_gui_dsp() const { return do_get_gui_dsp(); }
	JxvGuiDspInterface& use_gui_dsp() const { return do_use_gui_dsp(); }
	// The framework's face of the editor, for the framework's own helpers.
	mppi::GuiInterface& use_framework_gui() { return do_use_framework_gui(); }

	// The parameters' meta controls and the host parameters' managers.
	mppi::MetaControlList& use_mcl() { return do_use_mcl(); }
	JxvHPGuiMgr& use_hp_gui_mgr() { return do_use_hp_gui_mgr(); }
	mppi::HPGuiCmd& use_hp_gui_cmd() { return do_use_hp_gui_cmd(); }
	// Binds a control's manager and listener to host parameter index; the
	// modulated form adds the DSP parameter, the scope and the copy and paste
	// buttons. An index outside the parameters binds nothing.
	void setup_main_param(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index)
	{
		do_setup_main_param(mgr, listener, index);
	}
	void set_main_mgr_mod(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index)
	{
		do_set_main_mgr_mod(mgr, listener, index);
	}
	// The time unit of the DSP part's parameters, which carries the tempo.
	mppi::TimeUnit& get_time_unit() const { return do_get_time_unit(); }
	void change_time_unit(mppi::TimeUnit const& unit) { do_set_time_unit(unit); }

	// What the panels share through the editor.
	JxvPresetMgr& use_preset_mgr() { return do_use_preset_mgr(); }
	BrowserPresetMgr& use_browser_preset_mgr() { return do_use_browser_preset_mgr(); }
	// Where the sample news is shown.
	SplDisplayInterface& use_spl_display() { return do_use_spl_display(); }
	// The on-screen keyboard's manager, which drains what the MIDI input
	// plays while the window is open; null for none.
	void set_kbd_mgr(mppi::MidiGuiKbdMgrInterface* kbd_mgr_ptr) { do_set_kbd_mgr(kbd_mgr_ptr); }
	mppi::MidiGuiKbdMgrInterface* use_kbd_mgr() const { return do_use_kbd_mgr(); }
	// The Varnix menu and its mode and key-offset knobs, which the info and
	// keyboard panels follow.
	pengui::MenuList& use_varnix_menu_list() { return do_use_varnix_menu_list(); }
	VarnixKnobBundle& use_varnix_ctrl_mode() { return do_use_varnix_ctrl_mode(); }
	VarnixKnobBundle& use_varnix_ctrl_offset() { return do_use_varnix_ctrl_offset(); }

private:
	virtual pengui::Picture const& do_get_pic(long index) const = 0;
	virtual pengui::Picture const& do_get_pic(char const* name_0) const = 0;
	virtual pengui::FontInterface const* do_get_font(long index) const = 0;
	virtual mppi::GraphRscMixin const& do_use_graph_rsc() const = 0;
	virtual JxvGuiCtrlSetup& do_use_ctrl_setup() = 0;
	virtual JxvGuiLayout& do_use_gui_layout() = 0;
	virtual pengui::CtrlGroupItem& do_use_main_cgi() = 0;
	virtual pengui::BackgroundItem& do_use_pane_bki() = 0;
	virtual pengui::CtrlGroupItem& do_use_midi_cgi() = 0;
	virtual pengui::TimerMultiClient& do_use_timer_slow() = 0;
	virtual pengui::TimerMultiClient& do_use_timer_fast() = 0;
	virtual mppi::HostGuiInterface* do_get_host() const = 0;
	virtual mppi::DspInterface* do_get_dsp() const = 0;
	virtual JxvGuiDspInterface* do_get_gui_dsp() const = 0;
	virtual JxvGuiDspInterface& do_use_gui_dsp() const = 0;
	virtual mppi::GuiInterface& do_use_framework_gui() = 0;
	virtual mppi::MetaControlList& do_use_mcl() = 0;
	virtual JxvHPGuiMgr& do_use_hp_gui_mgr() = 0;
	virtual mppi::HPGuiCmd& do_use_hp_gui_cmd() = 0;
	virtual void do_setup_main_param(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index) = 0;
	virtual void do_set_main_mgr_mod(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index) = 0;
	virtual mppi::TimeUnit& do_get_time_unit() const = 0;
	virtual void do_set_time_unit(mppi::TimeUnit const& unit) = 0;
	virtual JxvPresetMgr& do_use_preset_mgr() = 0;
	virtual BrowserPresetMgr& do_use_browser_preset_mgr() = 0;
	virtual SplDisplayInterface& do_use_spl_display() = 0;
	virtual void do_set_kbd_mgr(mppi::MidiGuiKbdMgrInterface* kbd_mgr_ptr) = 0;
	virtual mppi::MidiGuiKbdMgrInterface* do_use_kbd_mgr() const = 0;
	virtual pengui::MenuList& do_use_varnix_menu_list() = 0;
	virtual VarnixKnobBundle& do_use_varnix_ctrl_mode() = 0;
	virtual VarnixKnobBundle& do_use_varnix_ctrl_offset() = 0;
};
