#pragma once

#include "basic/SharedPtr.h"
#include "mppi/editor/AdsrParamMgr.h"
#include "mppi/editor/LfoParamMgr.h"
#include "mppi/editor/MainParamMgrBase.h"
#include "mppi/editor/MasterMgr2.h"

class FullJxvParamBase;
class JxvGuiHostInterface;
class OscilloMgrInterface;

namespace pengui
{
class ControlInterface;
class CtrlGroupItem;
}

// The editor-side manager of one sound parameter's control. Besides the
// name, value and unit boxes of its base, a selected knob shows its LFO and
// envelope panels, the copy and paste buttons of its modulation settings,
// and its modulation in the scope; it is drawn highlighted while its LFO or
// envelope acts. Each panel has a master manager of its own, so touching a
// sub-control changes only that panel's current setting and leaves the knob
// selected. The parameter, editor, scope, buttons and their group are
// borrowed; the panels and the optional manager are owned (the latter
// shared).
class JxvMainParamMgr : public virtual mppi::MainParamMgrBase
{
public:
	JxvMainParamMgr();
	JxvMainParamMgr(JxvMainParamMgr const&) = delete;
	JxvMainParamMgr& operator=(JxvMainParamMgr const&) = delete;
	~JxvMainParamMgr() override;

	void set_jxv_param_ptr(FullJxvParamBase* param_ptr) { _jxv_param_ptr = param_ptr; }
	FullJxvParamBase* use_jxv_param_ptr() const { return _jxv_param_ptr; }
	void set_jxv_gui(JxvGuiHostInterface& gui) { _gui_ptr = &gui; }
	void set_oscillo_mgr(OscilloMgrInterface* mgr_ptr) { _oscillo_mgr_ptr = mgr_ptr; }
	OscilloMgrInterface* use_oscillo_mgr() const { return _oscillo_mgr_ptr; }
	void set_copy_ctrl(pengui::ControlInterface* ctrl_ptr) { _copy_ctrl_ptr = ctrl_ptr; }
	void set_paste_ctrl(pengui::ControlInterface* ctrl_ptr) { _paste_ctrl_ptr = ctrl_ptr; }
	void set_copy_paste_ctrl_cgi(pengui::CtrlGroupItem* cgi_ptr) { _copy_paste_cgi_ptr = cgi_ptr; }
	mppi::LfoParamMgr& use_lfo_mgr() { return _lfo_mgr; }
	mppi::AdsrParamMgr& use_adsr_mgr() { return _adsr_mgr; }
	// Giving the manager already held changes nothing.
	void set_optional_mgr(basic::SharedPtr<mppi::NumParamMgrInterface2> const& mgr_sptr);

	// An LFO depth from this value up, or an envelope amount beyond it either
	// way, highlights the knob.
	static constexpr float MOD_THRESHOLD = 0.001f;

private:
	void do_set_master_mgr_ptr(mppi::MasterMgr2* mgr_ptr) override;
	void do_set_index(int index) override;
	void do_associate_param() override;
	bool do_has_mod() const override;
	void do_change_time_unit(mppi::TimeUnit const& tu) override;
	void do_activate_beat_unit_display(bool flag) override;
	void do_check_param_highlight(pengui::HighlightInfo& info) override;
	void do_select_pre() override;
	void do_select() override;
	void do_deselect() override;

	bool is_mod_active() const;
	JxvMainParamMgr* find_current_knob() const;

	FullJxvParamBase* _jxv_param_ptr = nullptr;
	JxvGuiHostInterface* _gui_ptr = nullptr;
	OscilloMgrInterface* _oscillo_mgr_ptr = nullptr;
	pengui::ControlInterface* _copy_ctrl_ptr = nullptr;
	pengui::ControlInterface* _paste_ctrl_ptr = nullptr;
	pengui::CtrlGroupItem* _copy_paste_cgi_ptr = nullptr;
	mppi::LfoParamMgr _lfo_mgr;
	mppi::AdsrParamMgr _adsr_mgr;
	mppi::MasterMgr2 _lfo_master_mgr;
	mppi::MasterMgr2 _adsr_master_mgr;
	// Declared last, released first.
	basic::SharedPtr<mppi::NumParamMgrInterface2> _optional_mgr_sptr;
};
