#pragma once

// The two-phase creation of one plug-in instance, bound to the application's
// part classes: DSP (a DspInterface and MidiReceiverInterface), BKG and GUI
// (void: the plug-in has no editor).

#include "mppi/vst2linux/main_vst2linux.h"

#include "brn/zlog/LogMsg.h"
#include "mppi/host/BankManager.h"
#include "mppi/host/DspInterface.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/host/HostGuiInterface.h"
#include "mppi/host/PluginInfo.h"
#include "mppi/vst2linux/HostDspVst2Linux.h"
#include "mppi/vst2linux/HostGuiVst2Linux.h"
#include "mppi/vst2linux/Vst2LinuxPlugin.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace mppi
{
namespace vst2_main
{

namespace detail
{

// The objects of one instance; each pointer is set once its object is
// whole, and cleared once another object owns it.
template <class DSP, class BKG, class GUI>
class Parts
{
public:
	typedef std::conditional_t<std::is_void_v<GUI>, GuiInterface, GUI> GuiType;

	DSP* _dsp_ptr = nullptr;
	BKG* _bkg_ptr = nullptr;
	GuiType* _gui_ptr = nullptr;
	HostDspVst2Linux* _host_dsp_ptr = nullptr;
	HostGuiVst2Linux* _host_gui_ptr = nullptr;
	Vst2LinuxPlugin* _plugin_ptr = nullptr;

	// Handler 1: everything made so far, in a fixed order.
	void delete_all()
	{
		delete _dsp_ptr;
		_dsp_ptr = nullptr;
		delete _bkg_ptr;
		_bkg_ptr = nullptr;
		delete _gui_ptr;
		_gui_ptr = nullptr;
		delete _host_dsp_ptr;
		_host_dsp_ptr = nullptr;
		delete _host_gui_ptr;
		_host_gui_ptr = nullptr;
		delete _plugin_ptr;
		_plugin_ptr = nullptr;
	}
};

inline std::string join_paths(std::vector<std::string> const& path_arr)
{
	std::string txt;
	for (std::string const& path : path_arr)
	{
		txt += (txt.empty() ? "" : ", ") + path;
	}
	return txt;
}

template <class DSP, class BKG, class GUI>
void create_parts(vst2::HostCallback audio_master, EntryParam const& param, BankManager& bank, Parts<DSP, BKG, GUI>& p)
{
	typedef brn::zlog::Debugger Dbg;
	BRN_ZLOG(Dbg::Level_INFO, "main entry...");
	extra_init_plugin();

	BRN_ZLOG(Dbg::Level_INFO, "new PluginDsp...");
	p._dsp_ptr = new DSP;
	p._bkg_ptr = new BKG;
	BRN_ZLOG(Dbg::Level_INFO, "new HostDspVst2Cocoa...");
	p._host_dsp_ptr = new HostDspVst2Linux;
	if constexpr (! std::is_void_v<GUI>)
	{
		BRN_ZLOG(Dbg::Level_INFO, "new PluginGui...");
		p._gui_ptr = new GUI;
		BRN_ZLOG(Dbg::Level_INFO, "new HostGuiVst2Cocoa...");
		p._host_gui_ptr = new HostGuiVst2Linux;
	}

	BRN_ZLOG(Dbg::Level_INFO, "Vst2CocoaPlugin::load_bank_from_rsc...");
	if (Vst2Plugin::load_factory_bank(param._factory_bank, bank) != 0)
	{
		throw std::runtime_error("No factory bank read: " + join_paths(Vst2Plugin::get_factory_bank_paths(param._factory_bank)));
	}

	DspInterface& dsp = *p._dsp_ptr;
	dsp.set_bkg(*p._bkg_ptr);
	p._bkg_ptr->set_dsp(dsp);

	BRN_ZLOG(Dbg::Level_INFO, "new Vst2CocoaPlugin...");
	// From here the plug-in object owns the three parts, also when its own
	// construction fails (it deletes them then).
	DSP* const dsp_ptr = p._dsp_ptr;
	GuiInterface* const gui_ptr = p._gui_ptr;
	p._dsp_ptr = nullptr;
	p._bkg_ptr = nullptr;
	p._gui_ptr = nullptr;
	std::unique_ptr<TimerService> timer = param._timer_factory ? param._timer_factory() : nullptr;
	p._plugin_ptr = new Vst2LinuxPlugin(audio_master, dsp_ptr, gui_ptr, dsp_ptr, bank, PluginInfo::use_instance().plugin_fcc_id(), std::move(timer), param._window_factory);

	BRN_ZLOG(Dbg::Level_INFO, "host_dsp_ptr->set_plugin...");
	p._host_dsp_ptr->set_plugin(*p._plugin_ptr);
	dsp_ptr->set_host(*p._host_dsp_ptr);
	p._host_dsp_ptr = nullptr;
	if (gui_ptr != nullptr)
	{
		p._host_gui_ptr->set_plugin(*p._plugin_ptr);
		gui_ptr->set_host(*p._host_gui_ptr);
		p._host_gui_ptr = nullptr;
		dsp_ptr->set_gui(*gui_ptr);
		gui_ptr->set_dsp(*dsp_ptr);
	}
}

inline vst2::AEffect* second_phase(Vst2LinuxPlugin& plugin)
{
	typedef brn::zlog::Debugger Dbg;
	BRN_ZLOG(Dbg::Level_INFO, "second phase entry...");
	BRN_ZLOG(Dbg::Level_INFO, "plugin_ptr->set_rel_plugin_dir...");
	std::string const& rel = PluginInfo::use_instance().plugin_path();
	plugin.set_rel_plugin_dir(rel.c_str());
	BRN_ZLOG(Dbg::Level_INFO, "%1%", rel.c_str());
	BRN_ZLOG(Dbg::Level_INFO, "plugin_ptr->init...");
	plugin.init();
	BRN_ZLOG(Dbg::Level_INFO, "plugin_ptr->set_default_state...");
	plugin.set_default_state();
	plugin.setProgram(0);
	BRN_ZLOG(Dbg::Level_INFO, "plugin_ptr->getAeffect...");
	return plugin.getAeffect();
}

}  // namespace detail

// One instance for the host, or null; no error leaves.
template <class DSP, class BKG, class GUI = void>
vst2::AEffect* create_aeffect(vst2::HostCallback audio_master, EntryParam const& param) noexcept
{
	typedef brn::zlog::Debugger Dbg;
	vst2::AEffect* result = nullptr;
	try
	{
		open_services();
		BundlePaths paths;
		if (! find_bundle(param._so_path, paths))
		{
			return nullptr;
		}
		BankManager bank;
		if (ask_host_version(audio_master) != 0)
		{
			detail::Parts<DSP, BKG, GUI> parts;
			bool phase_1_ok = false;
			try
			{
				detail::create_parts(audio_master, param, bank, parts);
				phase_1_ok = true;
				// The adapter holds its copy: the rest of the assembly reuses
				// this one's memory instead of growing the heap past it.
				bank = BankManager();
			}
			catch (std::exception const& e)
			{
				BRN_ZLOG(Dbg::Level_ERROR, "std::exception &e catched : '%1%'", e.what());
			}
			catch (...)
			{
				BRN_ZLOG(Dbg::Level_ERROR, "Unknow exception catched.");
			}
			if (! phase_1_ok)
			{
				parts.delete_all();
			}
			else
			{
				try
				{
					result = detail::second_phase(*parts._plugin_ptr);
				}
				catch (std::exception const& e)
				{
					BRN_ZLOG(Dbg::Level_ERROR, "std::exception &e catched in second phase: '%1%'", e.what());
				}
				catch (...)
				{
					BRN_ZLOG(Dbg::Level_ERROR, "Unknow exception catched in second phase.");
				}
				if (result == nullptr)
				{
					delete parts._plugin_ptr;
					parts._plugin_ptr = nullptr;
				}
			}
		}
		BRN_ZLOG(Dbg::Level_INFO, "main OK.");
	}
	catch (...)
	{
		// Preparation ran out of memory or could not convert a path: no plug-in.
		result = nullptr;
	}
	return result;
}

}  // namespace vst2_main
}  // namespace mppi
