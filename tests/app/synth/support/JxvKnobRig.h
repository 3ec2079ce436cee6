/*
 * Builds the editor objects around a few modulated knobs without a real editor, on top of a stub
 * host and a DSP part with named parameters. The constructor links the master manager to the
 * control list, the host and the DSP part; bind then sets up one knob's bundle, calling fill for
 * each LFO and envelope parameter, and ends with associate_param. All knobs share the groups, the
 * copy and paste buttons and the scope spy, whose log therefore mixes their selections in call
 * order.
 */
#pragma once

#include "mppi/editor/MainParamTbListener.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/ModParamCtrlListener.h"
#include "mppi/editor/ModParamTbListener.h"
#include "mppi/editor/TimeNListenerAdsrTime.h"
#include "mppi/editor/TimeNListenerLfoPer.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/PushButton.h"
#include "pengui/TextBox.h"
#include "synth/panels/JxvKnobBundle.h"
#include "synth/engine/OscilloMgrInterface.h"

#include "lib/mppi/support/HostGuiStub.h"
#include "lib/mppi/support/NamedParamDsp.h"

#include <memory>
#include <type_traits>
#include <string>
#include <vector>

namespace plx_test
{

// The length is passed by hand along with the table, so a new entry here also means changing the
// 31 in fill; the same goes for the 36 of the table below.
inline const double jxv_lfo_per_table[31] = {
	1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8,
	1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3, 3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128,
	192, 256};
inline const double jxv_adsr_time_table[36] = {
	0, 1.0 / 256, 1.0 / 192, 1.0 / 128, 1.0 / 92, 1.0 / 64, 1.0 / 32, 1.0 / 24, 1.0 / 16,
	1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2, 2.0 / 3, 3.0 / 4, 1, 4.0 / 3,
	3.0 / 2, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256};

// Records the order of the calls only; which parameter was selected is not kept.
class JxvScopeSpy : public OscilloMgrInterface
{
public:
	std::vector<std::string> _log;

private:
	void do_select(FullJxvParamBase*) override { _log.push_back("select"); }
	void do_unselect(FullJxvParamBase*) override { _log.push_back("unselect"); }
};

// The editor's side of NBR_KNOB modulated parameters, each a block of 14
// host parameters, bound the way the editor binds a knob: the base first,
// then the LFO and envelope panels (amount before period, as the editor
// does), the scope and buttons, and last the binding itself.
class JxvKnobRig
{
public:
	static constexpr int NBR_KNOB = 3;
	static constexpr int BLOCK = 14;

	JxvKnobRig()
	{
		// Controls are stored under their host parameter number, so the 3 x 14 = 42 slots must
		// exist before bind connects one.
		_mcl.resize(NBR_KNOB * BLOCK);
		_master.set_mcl_ptr(&_mcl);
		_master.set_host_gui_ptr(&_host);
		_master.set_dsp(_dsp);
	}

	// with_mod false: a knob bound with the base set-up only.
	JxvKnobBundle& bind(int knob, bool with_lfo = true, bool with_adsr = true)
	{
		// Knob 1 starts at 14 and knob 2 at 28; knob must stay below NBR_KNOB, as it also indexes
		// _bundle.
		const int m = knob * BLOCK;
		JxvKnobBundle& b = _bundle[knob];
		b._index = m;
		JxvMainParamMgr& mgr = b._mgr;
		mgr.set_master_mgr_ptr(&_master);
		mgr.set_index(m);
		mgr.set_tb_val_cgi_ptr(&_readout);
		mgr.set_tb_name_cgi_ptr(&_readout);
		mgr.set_tb_unit_cgi_ptr(&_readout);
		mgr.set_tb_val(basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
		mgr.set_tb_val_listener(basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::MainParamTbListener));
		mgr.set_tb_unit(basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
		mgr.set_tb_name(basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
		b._listener.set_meta_list(_mcl);
		b._listener.set_host(_host);
		mgr.set_ctrl_listener(&b._listener);
		b._listener.associate_param(m, _dsp.get_param_ref(m));
		_mcl[size_t(m)].connect(b._ctrl, b._listener);
		if (with_lfo)
		{
			fill(mgr.use_lfo_mgr(), mppi::LfoParamMgr::ParamType_DEPTH, m + 2);
			fill(mgr.use_lfo_mgr(), mppi::LfoParamMgr::ParamType_PER, m + 1);
			// Types 2 to 5 go to m + 3 up to m + 6. For knob 1 that is 17 to 20, behind the period
			// at 15 and the depth at 16.
			for (int t = 2; t <= 5; ++t)
			{
				fill(mgr.use_lfo_mgr(), t, m + 1 + t);
			}
		}
		if (with_adsr)
		{
			fill(mgr.use_adsr_mgr(), mppi::AdsrParamMgr::ParamType_AMT, m + 7);
			// Types 2 to 7 go to m + 8 up to m + 13, the last number of the block: 27 for knob 1,
			// right before knob 2 starts at 28.
			for (int t = 2; t <= 7; ++t)
			{
				fill(mgr.use_adsr_mgr(), t, m + 6 + t);
			}
		}
		// One panel is enough to bring in the scope and the buttons; with both flags false the
		// knob gets neither.
		if (with_lfo || with_adsr)
		{
			mgr.set_oscillo_mgr(&_scope);
			mgr.set_copy_ctrl(&_copy_pb);
			mgr.set_paste_ctrl(&_paste_pb);
			mgr.set_copy_paste_ctrl_cgi(&_buttons);
		}
		mgr.associate_param();
		return b;
	}

	template <class P>
	void fill(P& panel, int type, int index)
	{
		const bool lfo = std::is_same_v<P, mppi::LfoParamMgr>;
		mppi::NumParamListenerBase* listener_ptr = nullptr;
		if (lfo && type == mppi::LfoParamMgr::ParamType_PER)
		{
			listener_ptr = new mppi::TimeNListenerLfoPer(jxv_lfo_per_table, 31);
		}
		else if (!lfo && (type == 2 || type == 3 || type == 4 || type == 6))
		{
			listener_ptr = new mppi::TimeNListenerAdsrTime(jxv_adsr_time_table, 36);
		}
		else
		{
			listener_ptr = new mppi::ModParamCtrlListener;
		}
		pengui::CtrlGroupItem& group = lfo ? _lfo_group : _adsr_group;
		panel.set_index(type, index);
		panel.set_ctrl_cgi_ptr(type, &group);
		panel.set_tb_name_cgi_ptr(type, &group);
		panel.set_tb_val_cgi_ptr(type, &group);
		panel.set_tb_unit_cgi_ptr(type, &group);
		panel.set_ctrl(type, basic::SharedPtr<pengui::ControlInterface>(new pengui::Knob));
		panel.set_tb_name(type, basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
		panel.set_tb_val(type, basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
		panel.set_tb_unit(type, basic::SharedPtr<pengui::TextBox>(new pengui::TextBox));
		// From here the shared pointer owns the listener allocated above, so each call of fill
		// needs a new one.
		panel.set_ctrl_listener(type, basic::SharedPtr<mppi::NumParamListenerBase>(listener_ptr));
		panel.set_tb_val_listener(type, basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamTbListener));
	}

	NamedParamDsp _dsp { NBR_KNOB * BLOCK };
	HostGuiStub _host;
	mppi::MetaControlList _mcl;
	mppi::MasterMgr2 _master;
	pengui::CtrlGroupItem _readout;
	pengui::CtrlGroupItem _lfo_group;
	pengui::CtrlGroupItem _adsr_group;
	pengui::CtrlGroupItem _buttons;
	pengui::PushButton _copy_pb;
	pengui::PushButton _paste_pb;
	JxvScopeSpy _scope;
	// Declared last and so destroyed first, while the groups, buttons, scope and master manager
	// that the bundles point to still exist. Those addresses also tie a bound rig to its place: a
	// copy would still point into the first one.
	JxvKnobBundle _bundle[NBR_KNOB];
};

}  // namespace plx_test
