#include "synth/editor/JXVarnixGui.hpp"

#include "synth/editor/GuiConstants.h"
#include "synth/engine/JxvGuiDspInterface.h"
#include "synth/editor/JXVarnixGuiData.h"
#include "synth/panels/JxvMainParamMgr.h"

#include "mppi/hidden/HPMainMgr.h"
#include "mppi/editor/MainParamCtrlListener.h"
#include "mppi/editor/MainParamTbListener.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/params/TimeUnit.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/midi/MidiGuiKbdMgrInterface.h"
#include "mppi/midi/MidiKbdOutbox.h"
#include "mppi/params/ParamOutbox.h"
#include "brn/zlog/LogMsg.h"
#include "pengui/ControlInterface.h"
#include "pengui/TextBox.h"
#include "pengui/Window.h"

#include <cmath>
#include <stdexcept>
#include <typeinfo>

JXVarnixGui::JXVarnixGui()
:	JXVarnixGui(GuiConstants::W_TOTAL, GuiConstants::H_TOTAL)
{
	_data_ptr = new JXVarnixGuiData;
	set_parts(JXVarnixGuiParts::of(*_data_ptr));
}

JXVarnixGui::JXVarnixGui(int window_w, int window_h)
:	_window_w(window_w)
,	_window_h(window_h)
,	_editor_thread(std::this_thread::get_id())
{
}

// Another edition's root has released its own holder by now.
JXVarnixGui::~JXVarnixGui()
{
	if (_data_ptr != nullptr)
	{
		release_panels(*_data_ptr);
	}
	_msg_mgr_ptr = nullptr;
	delete _host_ptr;
	_host_ptr = nullptr;
	delete _data_ptr;
	_data_ptr = nullptr;
}

JXVarnixGuiData& JXVarnixGui::use_data() const
{
	if (_data_ptr == nullptr)
	{
		throw std::logic_error("JXVarnixGui: a first-edition part asked of another edition's editor");
	}
	return *_data_ptr;
}

int JXVarnixGui::init()
{
	if (_host_ptr != nullptr)
	{
		int const ret = _host_ptr->init();
		if (ret != 0)
		{
			return ret;
		}
	}
	JxvGuiDspInterface& dsp = use_gui_dsp();

	JXVarnixGuiParts const& d = _parts;
	// The manager is ready before the DSP side may report to it.
	int const hp_ret = d.hp_gui_mgr_ptr->init(*this);
	if (hp_ret != 0)
	{
		return hp_ret;
	}
	mppi::HPMainMgr& hp_main_mgr = dsp.use_hp_main_mgr();
	hp_main_mgr.set_gui_mgr(*d.hp_gui_mgr_ptr);
	d.hp_gui_cmd_ptr->set_main_mgr(hp_main_mgr);

	d.spl_proc_gui_ptr->init(*this);
	d.spl_proc_gui_ptr->connect(dsp.use_spl_outbox(), dsp.use_spl_gui_proc());

	load_rsc();
	return 0;
}

// A damaged or missing picture or font costs the editor only.
void JXVarnixGui::load_rsc()
{
	try
	{
		if (do_load_rsc() != 0)
		{
			_rsc_failure = "a picture or font could not be made";
		}
	}
	catch (std::exception const& e)
	{
		_rsc_failure = e.what();
	}
	if (! _rsc_failure.empty())
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Editor pictures not loaded, the editor stays shut: %1%", _rsc_failure.c_str());
	}
}

void JXVarnixGui::set_default_state()
{
	if (_built_flag || ! _rsc_failure.empty())
	{
		return;
	}
	if (build() != 0)
	{
		throw std::runtime_error("JXVarnixGui::set_default_state() : Cannot build GUI.");
	}
	_built_flag = true;
}

int JXVarnixGui::do_load_rsc()
{
	if (graph_rsc_load_pic(_pic_ref_arr, NBR_PIC) != 0)
	{
		return -1;
	}
	return graph_rsc_load_font(_font_ref_arr, NBR_FONT) == 0 ? 0 : -1;
}

int JXVarnixGui::build()
{
	JXVarnixGuiParts const& p = _parts;
	p.mcl_ptr->resize(size_t(_nbr_param));
	p.master_mgr_ptr->set_mcl_ptr(p.mcl_ptr);
	p.master_mgr_ptr->set_host_gui_ptr(_host_ptr);
	p.master_mgr_ptr->set_current_mgr_ptr(nullptr);
	if (_dsp_ptr != nullptr)
	{
		p.master_mgr_ptr->set_dsp(*_dsp_ptr);
	}
	p.hp_master_mgr_ptr->set_cmd_ptr(p.hp_gui_cmd_ptr);
	p.hp_master_mgr_ptr->set_dsp_ptr(_dsp_ptr);
	p.hp_master_mgr_ptr->set_mcl_ptr(&p.hp_gui_mgr_ptr->use_hp_mcl());
	p.hp_master_mgr_ptr->set_mgr_ptr(p.hp_gui_mgr_ptr);

	do_build_panels();

	connect_spare_controls();
	do_post_build();

	// Changes from other threads wait in the DSP part's box from now on.
	p.timer_fast_ptr->add_client(_posted_param_client);
	if (mppi::ParamOutbox* const box_ptr = (_dsp_ptr != nullptr) ? _dsp_ptr->use_gui_param_outbox() : nullptr)
	{
		box_ptr->open(_nbr_param);
		_param_outbox_ptr.store(box_ptr, std::memory_order_release);
	}

	if (pengui::WindowInterface* const win_ptr = use_window())
	{
		do_install_layout(*win_ptr);
		win_ptr->set_max_size(pengui::Coord2D(_window_w, _window_h));
		win_ptr->set_size(pengui::Coord2D(_window_w, _window_h));
	}
	return 0;
}

void JXVarnixGui::do_build_panels()
{
	JXVarnixGuiData& d = use_data();
	d.ctrl_setup.init(*this);
	d.gui_layout.init(*this);
	// Before the panels: the keyboard panel binds its preset controls to it.
	d.preset_mgr.init(*this, "default_preset_bank");
	d.gui_tempo.init(*this);
	d.gui_info.init(*this);
	d.gui_edit.init(*this);
	d.gui_effect.init(*this);
	d.oscillo_mgr.init(*this);
	d.gui_master.init(*this);
	d.gui_varnix.init(*this);

	d.gui_layout.build();
	d.gui_tempo.build();
	d.gui_info.build();
	d.gui_edit.build();
	d.gui_effect.build();
	d.oscillo_mgr.build();
	d.gui_master.build();
	d.gui_varnix.build();
}

void JXVarnixGui::do_post_build()
{
	use_data().gui_info.post_build();
}

void JXVarnixGui::do_install_layout(pengui::WindowInterface& win)
{
	use_data().gui_layout.install(win);
}

// Host parameters that no panel shows get a knob that is never placed, so
// every one of them stays reachable through the meta-control list.
void JXVarnixGui::connect_spare_controls()
{
	JXVarnixGuiParts const& p = _parts;
	p.invisible_knob_arr_ptr->resize(size_t(_nbr_param));
	p.invisible_listener_arr_ptr->resize(size_t(_nbr_param));
	if (_dsp_ptr == nullptr)
	{
		return;
	}
	for (int i = 0; i < _nbr_param; ++i)
	{
		mppi::MetaControl& mc = (*p.mcl_ptr) [size_t(i)];
		if (mc.is_connected())
		{
			continue;
		}
		mppi::ListenerBase& listener = (*p.invisible_listener_arr_ptr) [size_t(i)];
		listener.set_meta_list(*p.mcl_ptr);
		if (_host_ptr != nullptr)
		{
			listener.set_host(*_host_ptr);
		}
		listener.associate_param(i, _dsp_ptr->get_param_ref(i));
		mc.connect((*p.invisible_knob_arr_ptr) [size_t(i)], listener);
	}
}

void JXVarnixGui::restore()
{
	do_restore_panels();
	// The sample store's reports and the hidden parameters' changes stop
	// reaching this editor; one under way lands in the DSP part's box, never
	// here.
	if (_gui_dsp_ptr != nullptr)
	{
		_gui_dsp_ptr->use_spl_outbox().open(false);
		_gui_dsp_ptr->use_hp_main_mgr().clear_gui_mgr();
	}
	if (mppi::ParamOutbox* const box_ptr = _param_outbox_ptr.exchange(nullptr, std::memory_order_acq_rel))
	{
		box_ptr->close();
	}
}

// The preset manager goes between the centre area and the scopes.
void JXVarnixGui::do_restore_panels()
{
	JXVarnixGuiData& d = use_data();
	d.gui_info.restore();
	d.gui_effect.restore();
	d.preset_mgr.restore();
	// The probes must be off the DSP part's parameters before the DSP part
	// or this editor goes.
	d.oscillo_mgr.restore();
}

void JXVarnixGui::set_dsp(mppi::DspInterface& dsp)
{
	_dsp_ptr = &dsp;
	_gui_dsp_ptr = dynamic_cast<JxvGuiDspInterface*>(&dsp);
	_nbr_param = dsp.get_nbr_param();
}

JxvGuiDspInterface& JXVarnixGui::use_gui_dsp() const
{
	if (_gui_dsp_ptr == nullptr)
	{
		throw std::bad_cast();
	}
	return *_gui_dsp_ptr;
}

void JXVarnixGui::get_max_window_size(int& w, int& h) const
{
	w = _window_w;
	h = _window_h;
}

void JXVarnixGui::get_window_size(int& w, int& h) const
{
	get_max_window_size(w, h);
}

int JXVarnixGui::open(void* parent_view_ptr)
{
	if (! _rsc_failure.empty())
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Editor not opened: %1%", _rsc_failure.c_str());
		return -1;
	}
	pengui::WindowInterface* const win_ptr = use_window();
	if (!_built_flag || win_ptr == nullptr || _open_flag)
	{
		return -1;
	}
	// The pictures' pixels wait for the first open; a damaged one keeps
	// the editor shut, the instance plays on.
	try
	{
		graph_rsc_load_pixels();
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(brn::zlog::Debugger::Level_ERROR, "Editor not opened: %1%", e.what());
		return -1;
	}
	double const can_resize = (_host_ptr != nullptr) ? _host_ptr->get_property("can_resize_window") : 0.0;
	win_ptr->set_resize_flag(can_resize != 0 || std::isnan(can_resize));

	refresh_controls();
	activate_analysis(true);

	JXVarnixGuiParts const& p = _parts;
	p.preset_mgr_ptr->take_posted_bank();
	p.preset_mgr_ptr->use_pane_mgr().show_cur_program_name();
	// The first frame shows the program and its samples as they are.
	p.preset_mgr_ptr->use_browser_mgr().follow_cur_program(true);
	p.spl_proc_gui_ptr->show_now();
	do_open_before_window();
	int const ret = win_ptr->open(parent_view_ptr);
	do_open_after_window();

	p.timer_slow_ptr->start(TIMER_SLOW_S, *win_ptr);
	p.timer_fast_ptr->start(TIMER_FAST_S, *win_ptr);
	set_ui_level_expert(true);
	do_open_last();
	_open_flag = true;
	publish_kbd_mgr();
	return ret;
}

void JXVarnixGui::close()
{
	if (!_open_flag)
	{
		return;
	}
	withdraw_kbd_mgr();
	_open_flag = false;
	_parts.timer_slow_ptr->stop();
	_parts.timer_fast_ptr->stop();
	do_close_panels();
	activate_analysis(false);
	use_window()->close();
}

void JXVarnixGui::do_open_before_window()
{
	use_data().gui_tempo.check_tempo_ctrl();
	use_data().gui_master.use_chn_tb_listener().show_now();
}

void JXVarnixGui::do_open_after_window()
{
	use_data().oscillo_mgr.start_drawing(SCOPE_PERIOD_S);
}

void JXVarnixGui::do_open_last()
{
	use_data().gui_info.update_menu_items();
}

void JXVarnixGui::do_close_panels()
{
	use_data().oscillo_mgr.stop_drawing();
}

// Every control starts from its parameter's current value, and resets to
// its default.
void JXVarnixGui::refresh_controls()
{
	mppi::MetaControlList& mcl = *_parts.mcl_ptr;
	for (int i = 0; i < _nbr_param; ++i)
	{
		mppi::MetaControl& mc = mcl [size_t(i)];
		if (pengui::ControlInterface* const ctrl_ptr = mc.use_control())
		{
			ctrl_ptr->set_neutral_val(_dsp_ptr->get_param_ref(i).get_norm_default());
		}
		mc.update_param();
	}
}

// The meters' analyses cost the audio thread time: they run only while the
// editor shows them.
void JXVarnixGui::activate_analysis(bool flag)
{
	use_gui_dsp().activate_analysis(flag);
}

void JXVarnixGui::set_kbd_mgr(mppi::MidiGuiKbdMgrInterface* kbd_mgr_ptr)
{
	if (_open_flag)
	{
		withdraw_kbd_mgr();
	}
	// The manager before is still there: it lets go of the box.
	if (_kbd_mgr_ptr != nullptr && _kbd_mgr_ptr != kbd_mgr_ptr)
	{
		_kbd_mgr_ptr->set_auto_source(nullptr);
	}
	_kbd_mgr_ptr = kbd_mgr_ptr;
	if (_open_flag)
	{
		publish_kbd_mgr();
	}
}

// The audio thread posts into the DSP part's own box while it is open, and
// the manager drains it on the editor's timer: a post still under way after
// the box closes lands in the box, never in the editor. The manager keeps the
// box while the window is shut; its timer does not run then.
void JXVarnixGui::publish_kbd_mgr()
{
	mppi::MidiKbdOutbox& box = use_gui_dsp().use_kbd_outbox();
	if (_kbd_mgr_ptr != nullptr)
	{
		_kbd_mgr_ptr->set_auto_source(&box);
	}
	box.open(_kbd_mgr_ptr != nullptr);
}

void JXVarnixGui::withdraw_kbd_mgr()
{
	use_gui_dsp().use_kbd_outbox().open(false);
}

void JXVarnixGui::set_ui_level_expert(bool expert_flag)
{
	_expert_flag = expert_flag;
	do_set_ui_level_expert(expert_flag);
}

void JXVarnixGui::do_set_ui_level_expert(bool expert_flag)
{
	use_data().gui_effect.set_ui_level_expert(expert_flag);
}

void JXVarnixGui::set_param(int index, float val_norm, int prio)
{
	mppi::ParamOutbox* const box_ptr = _param_outbox_ptr.load(std::memory_order_acquire);
	if (std::this_thread::get_id() != _editor_thread)
	{
		// Controls belong to the editor's thread: the fast timer shows it.
		if (box_ptr != nullptr)
		{
			box_ptr->post(index, val_norm, prio);
		}
		return;
	}
	if (box_ptr != nullptr)
	{
		box_ptr->overwrite(index, val_norm, prio);
		_parts.mcl_ptr->set_param(index, double(val_norm), prio);
	}
}

void JXVarnixGui::show_posted_params()
{
	mppi::ParamOutbox* const box_ptr = _param_outbox_ptr.load(std::memory_order_acquire);
	if (box_ptr == nullptr)
	{
		return;
	}
	mppi::MetaControlList& mcl = *_parts.mcl_ptr;
	int const nbr = _nbr_param;
	box_ptr->collect([&mcl, nbr] (int index, float val_norm, int prio) {
		if (index < nbr)
		{
			mcl.set_param(index, double(val_norm), prio);
		}
	});
}

int JXVarnixGui::PostedParamClient::send_message(pengui::MessageInterface& /*msg*/)
{
	_gui.show_posted_params();
	_gui.use_preset_mgr().take_posted_bank();
	_gui.use_preset_mgr().use_pane_mgr().follow_program_name();
	_gui.use_browser_preset_mgr().follow_cur_program(false);
	_gui.use_preset_mgr().use_pane_mgr().follow_cur_program();
	return 0;
}

void JXVarnixGui::set_hidden_param(int /*index*/, float /*val_norm*/)
{
}

void JXVarnixGui::update_bank(mppi::BankManager const& bank)
{
	if (_built_flag)
	{
		take_bank_from_dsp(bank);
	}
}

// The adapter may report from its audio thread: the editor's bank is the
// editor thread's alone, so another thread only posts.
void JXVarnixGui::take_bank_from_dsp(mppi::BankManager const& bank)
{
	JxvPresetMgr& preset_mgr = *_parts.preset_mgr_ptr;
	if (std::this_thread::get_id() != _editor_thread)
	{
		preset_mgr.post_bank_from_dsp(bank);
	}
	else
	{
		preset_mgr.set_bank_from_dsp(bank);
	}
}

// The control re-reads the tempo parameter; the value passed is not needed.
void JXVarnixGui::set_tempo(float /*bpm*/)
{
	if (_built_flag && _nbr_param > 0)
	{
		do_check_tempo_ctrl();
		(*_parts.mcl_ptr) [0].update_param();
	}
}

void JXVarnixGui::do_check_tempo_ctrl()
{
	use_data().gui_tempo.check_tempo_ctrl();
}

void JXVarnixGui::set_control_top_layer_pic(int index, int pic)
{
	if (!_built_flag || index < 0 || index >= _nbr_param)
	{
		return;
	}
	if (pengui::ControlInterface* const ctrl_ptr = (*_parts.mcl_ptr) [size_t(index)].use_control())
	{
		ctrl_ptr->set_cur_top_layer_pic(pic);
	}
}

mppi::TimeUnit& JXVarnixGui::get_time_unit() const
{
	return dynamic_cast<mppi::PluginInternal&>(*_dsp_ptr).get_time_unit();
}

// Every time shown in beats follows the tempo.
void JXVarnixGui::change_time_unit(mppi::TimeUnit const& unit)
{
	mppi::TimeUnit& own = get_time_unit();
	if (&own != &unit)
	{
		own = unit;
	}
	do_change_time_unit(own);
}

void JXVarnixGui::do_change_time_unit(mppi::TimeUnit& unit)
{
	use_data().gui_varnix.change_time_unit(unit);
}

GuiTempo& JXVarnixGui::use_gui_tempo()
{
	return use_data().gui_tempo;
}

GuiEdit& JXVarnixGui::use_gui_edit()
{
	return use_data().gui_edit;
}

GuiInfo& JXVarnixGui::use_gui_info()
{
	return use_data().gui_info;
}

mppi::SetupMgr& JXVarnixGui::use_setup_mgr()
{
	return use_data().gui_info.use_setup_mgr();
}

JxvGuiCtrlSetup& JXVarnixGui::use_ctrl_setup()
{
	return use_data().ctrl_setup;
}

JxvGuiLayout& JXVarnixGui::use_gui_layout()
{
	return use_data().gui_layout;
}

mppi::MetaControlList& JXVarnixGui::use_mcl()
{
	return *_parts.mcl_ptr;
}

pengui::TimerMultiClient& JXVarnixGui::use_timer_multi_client_slow()
{
	return *_parts.timer_slow_ptr;
}

pengui::TimerMultiClient& JXVarnixGui::use_timer_multi_client_fast()
{
	return *_parts.timer_fast_ptr;
}

JxvHPGuiMgr& JXVarnixGui::use_hp_gui_mgr()
{
	return *_parts.hp_gui_mgr_ptr;
}

mppi::HPGuiCmd& JXVarnixGui::use_hp_gui_cmd()
{
	return *_parts.hp_gui_cmd_ptr;
}

PaneMgrInterface& JXVarnixGui::use_pane_mgr()
{
	return use_data().gui_effect.use_pane_mgr();
}

SplDisplayInterface& JXVarnixGui::use_spl_display()
{
	return dynamic_cast<GuiPane&>(use_pane_mgr()).use_pane_browser();
}

pengui::CtrlGroupItem& JXVarnixGui::use_main_cgi()
{
	return use_data().gui_layout.use_cgi(0);
}

pengui::BackgroundItem& JXVarnixGui::use_pane_bki()
{
	return use_data().gui_layout.use_bki(2);
}

GuiEffect& JXVarnixGui::use_gui_effect()
{
	return use_data().gui_effect;
}

GuiOscilloMgr& JXVarnixGui::use_oscillo_mgr()
{
	return use_data().oscillo_mgr;
}

void JXVarnixGui::setup_main_param(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index)
{
	JXVarnixGuiParts const& p = _parts;
	if (_dsp_ptr == nullptr || index < 0 || index >= _nbr_param || size_t(index) >= p.mcl_ptr->size())
	{
		return;
	}
	mgr.set_master_mgr_ptr(p.master_mgr_ptr);
	mgr.set_index(index);
	// This edition shows no readout: the boxes are the manager's own.
	mgr.set_tb_val(basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
	mgr.set_tb_val_listener(basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::MainParamTbListener));
	mgr.set_tb_unit(basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
	mgr.set_tb_name(basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
	listener.set_meta_list(*p.mcl_ptr);
	if (_host_ptr != nullptr)
	{
		listener.set_host(*_host_ptr);
	}
	listener.associate_param(index, _dsp_ptr->get_param_ref(index));
	mgr.set_ctrl_listener(&listener);
}

void JXVarnixGui::set_main_mgr_mod(JxvMainParamMgr& mgr, mppi::MainParamCtrlListener& listener, int index)
{
	if (_dsp_ptr == nullptr || index < 0 || index >= _nbr_param)
	{
		return;
	}
	setup_main_param(mgr, listener, index);
	setup_main_param_lfo(mgr, index + 2, index + 1, index + 3, index + 4, index + 5, index + 6);
	setup_main_param_adsr(mgr, index + 7, index + 8, index + 9, index + 10, index + 11, index + 12, index + 13);
	setup_main_jxv_param(mgr, index);
	mgr.associate_param();
}

void JXVarnixGui::setup_main_jxv_param(JxvMainParamMgr& mgr, int index)
{
	if (_dsp_ptr == nullptr || index < 0 || index >= _nbr_param)
	{
		return;
	}
	JxvGuiDspInterface& dsp = use_gui_dsp();
	mgr.set_jxv_gui(*this);
	mgr.set_jxv_param_ptr(dsp.get_jxv_param(&_dsp_ptr->get_param_ref(index)));
	do_setup_main_jxv_param_parts(mgr);
}

void JXVarnixGui::do_setup_main_jxv_param_parts(JxvMainParamMgr& mgr)
{
	JXVarnixGuiData& d = use_data();
	mgr.set_oscillo_mgr(&d.oscillo_mgr);
	mgr.set_copy_ctrl(&d.gui_edit.use_copy_button());
	mgr.set_paste_ctrl(&d.gui_edit.use_paste_button());
}

JxvPresetMgr& JXVarnixGui::use_preset_mgr()
{
	return *_parts.preset_mgr_ptr;
}

BrowserPresetMgr& JXVarnixGui::use_browser_preset_mgr()
{
	return _parts.preset_mgr_ptr->use_browser_mgr();
}

SplProcGui& JXVarnixGui::use_spl_proc_gui()
{
	return *_parts.spl_proc_gui_ptr;
}

GuiMaster& JXVarnixGui::use_gui_master()
{
	return use_data().gui_master;
}

GuiMod& JXVarnixGui::use_gui_mod()
{
	return use_data().gui_mod;
}

GuiMidi& JXVarnixGui::use_gui_midi()
{
	return use_data().gui_midi;
}

pengui::CtrlGroupItem& JXVarnixGui::use_midi_cgi()
{
	return use_data().midi_cgi;
}

// The host adapter hands its pengui::Window over as an untyped pointer.
pengui::WindowInterface* JXVarnixGui::use_window() const
{
	return static_cast<pengui::Window*>(_msg_mgr_ptr);
}

GuiVarnix& JXVarnixGui::use_gui_varnix()
{
	return use_data().gui_varnix;
}

pengui::MenuList& JXVarnixGui::use_varnix_menu_list()
{
	return use_data().gui_varnix.use_varnix_menu_list();
}

GuiVarnix::KnobBundle& JXVarnixGui::use_varnix_ctrl_mode()
{
	return use_data().gui_varnix.use_bundle_mode();
}

GuiVarnix::KnobBundle& JXVarnixGui::use_varnix_ctrl_offset()
{
	return use_data().gui_varnix.use_bundle_offset();
}
