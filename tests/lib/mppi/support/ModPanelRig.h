#pragma once

#include "mppi/editor/AdsrParamMgr.h"
#include "mppi/editor/LfoParamMgr.h"
#include "mppi/editor/MainParamCtrlListener.h"
#include "mppi/editor/MasterMgr2.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/editor/ModParamCtrlListener.h"
#include "mppi/editor/ModParamTbListener.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/Knob.h"
#include "pengui/TextBox.h"

#include "lib/mppi/support/HostGuiStub.h"
#include "lib/mppi/support/NamedParamDsp.h"

#include <string>
#include <vector>

namespace plx_test
{

using PanelLog = std::vector<std::string>;

// A knob that logs what the panels do to it.
class PanelKnob : public pengui::Knob
{
public:
	PanelKnob(PanelLog& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
	void refresh_display() override { _log.push_back("show " + _tag); }
	PanelLog& _log;
	std::string _tag;

protected:
	void do_activate(bool flag) override { _log.push_back((flag ? "on " : "off ") + _tag); }
};

class PanelBox : public pengui::TextBox
{
public:
	PanelBox(PanelLog& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
	void refresh_display() override { _log.push_back("show " + _tag); }
	PanelLog& _log;
	std::string _tag;
};

// The host parameters of one modulated parameter at index BASE (named
// "Cutoff") with its thirteen modulation settings, a second main parameter
// after them, and the editor context the panels are bound with.
class ModPanelRig
{
public:
	static constexpr int BASE = 2;
	static constexpr int NBR_PARAM = BASE + 15;
	static constexpr const char* LFO_SUFFIX[6] = {" LFO Per", " LFO Amt", " LFO WF", " LFO S&H", " LFO Smooth", " LFO Resync"};
	static constexpr const char* ADSR_SUFFIX[7] = {" ADSR Amt", " ADSR Atk-T", " ADSR Dcy-T", " ADSR Sus-T", " ADSR Sus-L", " ADSR Rel-T", " ADSR Vel"};

	ModPanelRig()
	{
		_dsp._param_list[BASE]->_name = "Cutoff";
		for (int k = 0; k < 6; ++k)
		{
			_dsp._param_list[BASE + 1 + k]->_name = std::string("Cutoff") + LFO_SUFFIX[k];
		}
		for (int k = 0; k < 7; ++k)
		{
			_dsp._param_list[BASE + 7 + k]->_name = std::string("Cutoff") + ADSR_SUFFIX[k];
		}
		_dsp._param_list[BASE + 14]->_name = "Reso";
		_mcl.resize(NBR_PARAM);
		_master.set_mcl_ptr(&_mcl);
		_master.set_host_gui_ptr(&_host);
		_master.set_dsp(_dsp);
		// The main parameters' own controls, as the editor connects them.
		for (int k = 0; k < 2; ++k)
		{
			const int index = (k == 0) ? BASE : BASE + 14;
			_main_listener[k].set_host(_host);
			_main_listener[k].set_meta_list(_mcl);
			_main_listener[k].associate_param(index, _dsp.get_param_ref(index));
			_mcl[size_t(index)].connect(_main_knob[k], _main_listener[k]);
		}
	}

	mppi::NormalizedParamInterface& param(int index) { return _dsp.get_param_ref(index); }

	// Fills one type of a panel as the editor does: index, groups, control,
	// boxes and listeners (the given control listener or a plain one).
	template <class P>
	PanelKnob& fill_type(P& panel, int type, int index, std::string const& tag,
	                     basic::SharedPtr<mppi::NumParamListenerBase> listener_sptr =
	                     	basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamCtrlListener))
	{
		auto* knob_ptr = new PanelKnob(_log, tag);
		panel.set_index(type, index);
		panel.set_ctrl_cgi_ptr(type, &_group);
		panel.set_tb_name_cgi_ptr(type, &_group);
		panel.set_tb_val_cgi_ptr(type, &_group);
		panel.set_tb_unit_cgi_ptr(type, &_group);
		panel.set_ctrl(type, basic::SharedPtr<pengui::ControlInterface>(knob_ptr));
		panel.set_tb_name(type, basic::SharedPtr<pengui::TextBox>(new PanelBox(_log, tag + " name")));
		panel.set_tb_val(type, basic::SharedPtr<pengui::TextBox>(new PanelBox(_log, tag + " value")));
		panel.set_tb_unit(type, basic::SharedPtr<pengui::TextBox>(new PanelBox(_log, tag + " unit")));
		panel.set_ctrl_listener(type, listener_sptr);
		panel.set_tb_val_listener(type, basic::SharedPtr<mppi::NumParamListenerBase>(new mppi::ModParamTbListener));
		return *knob_ptr;
	}

	PanelLog _log;
	NamedParamDsp _dsp { NBR_PARAM };
	HostGuiStub _host;
	mppi::MetaControlList _mcl;
	mppi::MasterMgr2 _master;
	pengui::CtrlGroupItem _group;
	pengui::Knob _main_knob[2];
	mppi::MainParamCtrlListener _main_listener[2];
};

}  // namespace plx_test
