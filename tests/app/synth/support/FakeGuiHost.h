/*
 * Lets a part that talks to the editor through JxvGuiHostInterface run in a test on its own. The
 * overrides are private, so calls arrive through the base class, and they end in one of three
 * ways: a binding is appended to _bindings, a null pointer is returned, or refuse throws. A test
 * hands the object to a part, lets it bind its controls and then reads get_bindings, which lists
 * the bindings in the order they were made.
 */
#pragma once

#include "synth/editor/JxvGuiHostInterface.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace plx_test
{

// An editor face with no editor behind it: it notes the parameter bindings a
// part asks for and refuses, by throwing std::logic_error, whatever a test
// gives it nothing for. There is no host, no DSP part and no keyboard.
class FakeGuiHost : public JxvGuiHostInterface
{
public:
	// Holds plain addresses and owns nothing, so they may be followed only while the manager and
	// the listener still exist. mod_flag is true for a binding made through do_set_main_mgr_mod
	// and false for one made through do_setup_main_param.
	struct Binding
	{
		JxvMainParamMgr const* mgr_ptr;
		mppi::MainParamCtrlListener const* listener_ptr;
		int index;
		bool mod_flag;
	};

	// Refers to the live list: a later binding appears in it, but may move the elements and so
	// invalidate references to them.
	std::vector<Binding> const& get_bindings() const { return _bindings; }

private:
	// Being noreturn, it lets the overrides that promise a reference end in this call without a
	// return statement.
	[[noreturn]] static void refuse(char const* what)
	{
		throw std::logic_error(std::string("FakeGuiHost: no ") + what);
	}

	pengui::Picture const& do_get_pic(long) const override { refuse("pictures"); }
	pengui::Picture const& do_get_pic(char const*) const override { refuse("pictures"); }
	pengui::FontInterface const* do_get_font(long) const override { refuse("fonts"); }
	mppi::GraphRscMixin const& do_use_graph_rsc() const override { refuse("resources"); }
	JxvGuiCtrlSetup& do_use_ctrl_setup() override { refuse("control set-up"); }
	JxvGuiLayout& do_use_gui_layout() override { refuse("layout"); }
	pengui::CtrlGroupItem& do_use_main_cgi() override { refuse("main group"); }
	pengui::BackgroundItem& do_use_pane_bki() override { refuse("pane background"); }
	pengui::CtrlGroupItem& do_use_midi_cgi() override { refuse("MIDI group"); }
	pengui::TimerMultiClient& do_use_timer_slow() override { refuse("slow timer"); }
	pengui::TimerMultiClient& do_use_timer_fast() override { refuse("fast timer"); }
	mppi::HostGuiInterface* do_get_host() const override { return nullptr; }
	mppi::DspInterface* do_get_dsp() const override { return nullptr; }
	// A null pointer can tell the caller that there is no DSP part; do_use_gui_dsp promises a
	// reference and can only throw.
	JxvGuiDspInterface* do_get_gui_dsp() const override { return nullptr; }
	JxvGuiDspInterface& do_use_gui_dsp() const override { refuse("DSP part"); }
	mppi::GuiInterface& do_use_framework_gui() override { refuse("framework editor"); }
	mppi::MetaControlList& do_use_mcl() override { refuse("meta controls"); }
	JxvHPGuiMgr& do_use_hp_gui_mgr() override { refuse("hidden parameters"); }
	mppi::HPGuiCmd& do_use_hp_gui_cmd() override { refuse("hidden parameter commands"); }
	void do_setup_main_param(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index) override
	{
		_bindings.push_back(Binding { &mgr, &listener, index, false });
	}
	void do_set_main_mgr_mod(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index) override
	{
		_bindings.push_back(Binding { &mgr, &listener, index, true });
	}
	mppi::TimeUnit& do_get_time_unit() const override { refuse("time unit"); }
	void do_set_time_unit(mppi::TimeUnit const&) override { refuse("time unit"); }
	JxvPresetMgr& do_use_preset_mgr() override { refuse("preset manager"); }
	BrowserPresetMgr& do_use_browser_preset_mgr() override { refuse("browser"); }
	SplDisplayInterface& do_use_spl_display() override { refuse("sample display"); }
	void do_set_kbd_mgr(mppi::MidiGuiKbdMgrInterface*) override { refuse("keyboard"); }
	mppi::MidiGuiKbdMgrInterface* do_use_kbd_mgr() const override { return nullptr; }
	pengui::MenuList& do_use_varnix_menu_list() override { refuse("Varnix menu"); }
	VarnixKnobBundle& do_use_varnix_ctrl_mode() override { refuse("Varnix knobs"); }
	VarnixKnobBundle& do_use_varnix_ctrl_offset() override { refuse("Varnix knobs"); }

	std::vector<Binding> _bindings;
};

} // namespace plx_test
