#pragma once

#include "synth/editor/JXVarnixGuiParts.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/skin/JxvGuiRsc.h"

#include "mppi/editor/GraphRscMixin.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/host/GuiSetupInterface.h"
#include "pengui/MessageHandlerInterface.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class BrowserPresetMgr;
class GuiEdit;
class GuiEffect;
class GuiInfo;
class GuiMaster;
class GuiMidi;
class GuiMod;
class GuiOscilloMgr;
class GuiTempo;
class GuiVarnix;
class JXVarnixGuiData;
class JxvGuiCtrlSetup;
class JxvGuiDspInterface;
class JxvGuiLayout;
class JxvHPGuiMgr;
class JxvMainParamMgr;
class JxvPresetMgr;
class PaneMgrInterface;
class SplDisplayInterface;
class SplProcGui;

namespace mppi
{
template <class CT, class MT, class LT> class CtrlBundle;
class HPGuiCmd;
class MainParamCtrlListener;
class MidiGuiKbdMgrInterface;
class TimeUnit;
class MetaControlList;
class ParamOutbox;
class VarnixListenerCtrl;
class VarnixParamMgr;
}

namespace pengui
{
class BackgroundItem;
class Knob;
class MenuList;
class CtrlGroupItem;
class TimerMultiClient;
class WindowInterface;
}

// The synthesizer's editor part, the hub through which every panel reaches
// the DSP part, the host, the layout and the other panels. It owns the host
// GUI adapter and the data holder; the window belongs to the host adapter,
// which deletes it after this object. Main thread only, but for set_param,
// which any thread may call.
// This is the first edition's editor. Another edition derives from it with
// its own data holder, window size and panels: what both do alike stays
// here and reaches the shared members through JXVarnixGuiParts; what differs
// goes through the do_ hooks, whose defaults are the first edition's.
class JXVarnixGui : public mppi::GuiInterface, public mppi::GuiSetupInterface, public mppi::GraphRscMixin,
                    public virtual JxvGuiHostInterface
{
public:
	using mppi::GraphRscMixin::get_pic;
	using mppi::GraphRscMixin::get_font;
	static constexpr int NBR_PIC = JxvGuiRsc::NBR_PIC;
	static constexpr int NBR_FONT = JxvGuiRsc::NBR_FONT;
	static constexpr mppi::GraphRscMixinPicRef const (&_pic_ref_arr) [NBR_PIC] = JxvGuiRsc::_pic_ref_arr;
	static constexpr char const* const (&_font_ref_arr) [NBR_FONT] = JxvGuiRsc::_font_ref_arr;

	// Slow and fast timer periods in seconds.
	static constexpr double TIMER_SLOW_S = 0.5;
	static constexpr double TIMER_FAST_S = double(1.0f / 30);
	// The scopes' own redraw period in seconds.
	static constexpr float SCOPE_PERIOD_S = 1.0f / 30;

	JXVarnixGui();
	~JXVarnixGui() override;

	// Throws std::bad_cast when the DSP part is not the synthesizer's. A
	// picture or font that cannot be loaded keeps the editor unbuilt and
	// shut; the instance plays on.
	int init() override;
	// Builds the editor once, unless its pictures or fonts did not load.
	void set_default_state() override;
	void restore() override;
	mppi::HostGuiInterface* get_host() const override { return _host_ptr; }
	void set_host(mppi::HostGuiInterface& host) override { _host_ptr = &host; }
	mppi::DspInterface* get_dsp() const override { return _dsp_ptr; }
	// Takes the synthesizer's face from the DSP part; another DSP part
	// leaves the editor none.
	void set_dsp(mppi::DspInterface& dsp) override;
	// Null without the synthesizer's DSP part.
	JxvGuiDspInterface* get_gui_dsp() const { return _gui_dsp_ptr; }
	// Throws std::bad_cast without the synthesizer's DSP part.
	JxvGuiDspInterface& use_gui_dsp() const;
	void set_msg_mgr_ptr(void* msg_mgr_ptr) override { _msg_mgr_ptr = msg_mgr_ptr; }
	void* get_msg_mgr_ptr() const override { return _msg_mgr_ptr; }
	void get_max_window_size(int& w, int& h) const override;
	void get_window_size(int& w, int& h) const override;
	// -1 before the build, without a window, while open or when a picture
	// cannot be read (logged with the reason); the window's answer else.
	// Leaves the user level at expert.
	int open(void* parent_view_ptr) override;
	// Withdraws the on-screen keyboard from the audio thread before anything
	// else.
	void close() override;
	// Indices outside 0 .. nbr_param - 1 are ignored.
	void set_param(int index, float val_norm, int prio) override;
	void set_hidden_param(int index, float val_norm) override;
	// Ignored before the build. Any thread: from another one than the
	// editor's, the bank waits for the editor's thread.
	void update_bank(mppi::BankManager const& bank) override;
	void set_tempo(float bpm) override;
	// Indices outside 0 .. nbr_param - 1 are ignored.
	void set_control_top_layer_pic(int index, int pic) override;
	// The info panel's setup menu.
	mppi::SetupMgr& use_setup_mgr() override;

	bool is_built() const { return _built_flag; }
	// Why the pictures or fonts did not load at init; empty when they did.
	std::string const& get_rsc_failure() const { return _rsc_failure; }
	bool is_open() const { return _open_flag; }
	int get_nbr_param() const { return _nbr_param; }

	// The user level; basic until the first open, which makes it expert.
	void set_ui_level_expert(bool expert_flag);
	bool is_ui_level_expert() const { return _expert_flag; }

	// The on-screen keyboard's manager: while the window is open it drains
	// the DSP part's box of what the MIDI input plays, so incoming notes show
	// on it. It must live while it is set; null for none.
	void set_kbd_mgr(mppi::MidiGuiKbdMgrInterface* kbd_mgr_ptr);
	mppi::MidiGuiKbdMgrInterface* use_kbd_mgr() const { return _kbd_mgr_ptr; }

	// The time unit of the DSP part's parameters, which carries the tempo.
	mppi::TimeUnit& get_time_unit() const;
	void change_time_unit(mppi::TimeUnit const& unit);

	GuiTempo& use_gui_tempo();
	GuiEdit& use_gui_edit();
	GuiInfo& use_gui_info();
	JxvGuiCtrlSetup& use_ctrl_setup();
	JxvGuiLayout& use_gui_layout();
	mppi::MetaControlList& use_mcl();
	JxvHPGuiMgr& use_hp_gui_mgr();
	mppi::HPGuiCmd& use_hp_gui_cmd();
	pengui::TimerMultiClient& use_timer_multi_client_slow();
	pengui::TimerMultiClient& use_timer_multi_client_fast();
	// The centre-pane manager of the edition's centre area.
	virtual PaneMgrInterface& use_pane_mgr();
	// The window's main control group, which the preset morph's timer
	// control joins.
	virtual pengui::CtrlGroupItem& use_main_cgi();
	// The background item that shows the centre pane's picture.
	virtual pengui::BackgroundItem& use_pane_bki();
	// Where the sample news is shown: the browser pane of the centre-pane
	// manager. Throws std::bad_cast when the manager is not the edition's.
	virtual SplDisplayInterface& use_spl_display();
	GuiEffect& use_gui_effect();
	GuiOscilloMgr& use_oscillo_mgr();
	GuiVarnix& use_gui_varnix();
	pengui::MenuList& use_varnix_menu_list();
	// The Varnix mode and key-offset knobs, which the keyboard panel follows.
	mppi::CtrlBundle<pengui::Knob, mppi::VarnixParamMgr, mppi::VarnixListenerCtrl>& use_varnix_ctrl_mode();
	mppi::CtrlBundle<pengui::Knob, mppi::VarnixParamMgr, mppi::VarnixListenerCtrl>& use_varnix_ctrl_offset();
	JxvPresetMgr& use_preset_mgr();
	BrowserPresetMgr& use_browser_preset_mgr();
	SplProcGui& use_spl_proc_gui();


	// How a panel's init binds a control's manager and listener to host
	// parameter index, after the build. A plain parameter: the manager and
	// its readout boxes, the listener; the caller ends with the manager's
	// associate_param. An index outside the parameters binds nothing.
	void setup_main_param(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index);
	// A modulated parameter: the plain binding, its DSP parameter, the scope
	// and the copy and paste buttons, then associate_param.
	void set_main_mgr_mod(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index);
	void setup_main_jxv_param(JxvMainParamMgr& mgr, int index);
	GuiMaster& use_gui_master();
	GuiMod& use_gui_mod();
	GuiMidi& use_gui_midi();
	// The MIDI mapping panel's controls; in no window tree until a caller hangs it in one.
	pengui::CtrlGroupItem& use_midi_cgi();

	// The LFO and envelope settings of a modulated parameter, given by host
	// index: a private set of controls and readout boxes, styled by the
	// modulation area and handed to mgr's sub-managers, with their
	// listeners, meta controls and MIDI mapping commands. Nothing is bound
	// while the modulation area has not been initialised.
	void setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth, int resync);
	void setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time, int sus_lvl, int rls,
	                           int velo);

protected:
	// For an edition with a data holder of its own: the window size; the
	// derived root creates its holder, then calls set_parts.
	JXVarnixGui(int window_w, int window_h);
	void set_parts(JXVarnixGuiParts const& parts) { _parts = parts; }
	JXVarnixGuiParts const& use_parts() const { return _parts; }
	pengui::WindowInterface* use_window() const;
	// What every edition's destructor does first with its holder D, before
	// the holder goes (JXVarnixGui.hpp).
	template <class D>
	void release_panels(D& d);

private:
	// The parts' face of this editor, each hook the public call of the same
	// name.
	pengui::Picture const& do_get_pic(long index) const override;
	pengui::Picture const& do_get_pic(char const* name_0) const override;
	pengui::FontInterface const* do_get_font(long index) const override;
	mppi::GraphRscMixin const& do_use_graph_rsc() const override;
	JxvGuiCtrlSetup& do_use_ctrl_setup() override;
	JxvGuiLayout& do_use_gui_layout() override;
	pengui::CtrlGroupItem& do_use_main_cgi() override;
	pengui::BackgroundItem& do_use_pane_bki() override;
	pengui::CtrlGroupItem& do_use_midi_cgi() override;
	pengui::TimerMultiClient& do_use_timer_slow() override;
	pengui::TimerMultiClient& do_use_timer_fast() override;
	mppi::HostGuiInterface* do_get_host() const override;
	mppi::DspInterface* do_get_dsp() const override;
	JxvGuiDspInterface* do_get_gui_dsp() const override;
	JxvGuiDspInterface& do_use_gui_dsp() const override;
	mppi::GuiInterface& do_use_framework_gui() override;
	mppi::MetaControlList& do_use_mcl() override;
	JxvHPGuiMgr& do_use_hp_gui_mgr() override;
	mppi::HPGuiCmd& do_use_hp_gui_cmd() override;
	void do_setup_main_param(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index) override;
	void do_set_main_mgr_mod(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index) override;
	mppi::TimeUnit& do_get_time_unit() const override;
	void do_set_time_unit(mppi::TimeUnit const& unit) override;
	JxvPresetMgr& do_use_preset_mgr() override;
	BrowserPresetMgr& do_use_browser_preset_mgr() override;
	SplDisplayInterface& do_use_spl_display() override;
	void do_set_kbd_mgr(mppi::MidiGuiKbdMgrInterface* kbd_mgr_ptr) override;
	mppi::MidiGuiKbdMgrInterface* do_use_kbd_mgr() const override;
	pengui::MenuList& do_use_varnix_menu_list() override;
	VarnixKnobBundle& do_use_varnix_ctrl_mode() override;
	VarnixKnobBundle& do_use_varnix_ctrl_offset() override;

	// The edition's own steps; the defaults are the first edition's.
	// Pictures and fonts: 0 when both load; the factories' exceptions pass.
	virtual int do_load_rsc();
	// The skins, layout, preset manager and panels: init, then build.
	virtual void do_build_panels();
	// After the spare controls are connected.
	virtual void do_post_build();
	virtual void do_install_layout(pengui::WindowInterface& win);
	// Around the window's own open, and at close.
	virtual void do_open_before_window();
	virtual void do_open_after_window();
	// After the timers and the user level, before the keyboard is published.
	virtual void do_open_last();
	virtual void do_close_panels();
	virtual void do_restore_panels();
	virtual void do_set_ui_level_expert(bool expert_flag);
	virtual void do_check_tempo_ctrl();
	virtual void do_change_time_unit(mppi::TimeUnit& unit);
	// The edition's modulation area, MIDI mapping panel and the group that
	// shows a selected parameter's LFO and envelope settings.
	virtual void do_setup_main_param_lfo(JxvMainParamMgr& mgr, int amt, int per, int wf, int sh, int smooth,
	                                     int resync);
	virtual void do_setup_main_param_adsr(JxvMainParamMgr& mgr, int amt, int atk, int dcy, int sus_time, int sus_lvl,
	                                      int rls, int velo);
	// The edition's scope manager, copy and paste buttons and their group.
	virtual void do_setup_main_jxv_param_parts(JxvMainParamMgr& mgr);

	// The first edition's holder; throws std::logic_error in another one.
	JXVarnixGuiData& use_data() const;

	void load_rsc();
	int build();
	void connect_spare_controls();
	void refresh_controls();
	void activate_analysis(bool flag);
	void publish_kbd_mgr();
	void withdraw_kbd_mgr();
	void take_bank_from_dsp(mppi::BankManager const& bank);

	mppi::HostGuiInterface* _host_ptr = nullptr;
	mppi::DspInterface* _dsp_ptr = nullptr;
	JxvGuiDspInterface* _gui_dsp_ptr = nullptr;
	void* _msg_mgr_ptr = nullptr;
	JXVarnixGuiData* _data_ptr = nullptr;
	JXVarnixGuiParts _parts;
	std::int32_t _nbr_param = 0;
	std::int32_t _window_w;
	std::int32_t _window_h;
	bool _built_flag = false;
	std::string _rsc_failure;
	bool _expert_flag = false;
	bool _open_flag = false;
	mppi::MidiGuiKbdMgrInterface* _kbd_mgr_ptr = nullptr;

	// Parameter changes reported on other threads (the audio thread's preset
	// morphs, a host's automation thread) wait here for the fast timer; so
	// do the banks posted to the preset manager.
	class PostedParamClient : public pengui::MessageHandlerInterface
	{
	public:
		explicit PostedParamClient(JXVarnixGui& gui) : _gui(gui) {}
		int send_message(pengui::MessageInterface& msg) override;
	private:
		JXVarnixGui& _gui;
	};
	void show_posted_params();

	const std::thread::id _editor_thread;
	// The DSP part's box, while this editor keeps it open.
	std::atomic<mppi::ParamOutbox*> _param_outbox_ptr { nullptr };
	PostedParamClient _posted_param_client { *this };
};
