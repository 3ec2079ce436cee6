/*
 * Keeps a yes/no display switch in the persistent store, under a path built from the plug-in name,
 * and mirrors it on the editor's controls. Clicks and refreshes both go through set_mode(), which
 * writes the store first and then applies the mode.
 */
#include "mppi/host/SetupMLRtasShowAuto.h"

#include "mppi/host/DspInterface.h"
#include "mppi/host/GuiInterface.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/host/PluginInfo.h"
#include "mppi/host/SetupMgr.h"
#include "mppi/host/setup_fnc.h"
#include "pengui/ControlInterface.h"
#include "pengui/MenuItem.h"

#include <algorithm>

namespace mppi
{

const char SetupMLRtasShowAuto::RTAS_SHOW_AUTO_KEY_0[] = "RTAS show automation";
const char SetupMLRtasShowAuto::RTAS_SHOW_AUTO_YES_0[] = "Yes";
const char SetupMLRtasShowAuto::RTAS_SHOW_AUTO_NO_0[] = "No";

SetupMLRtasShowAuto::SetupMLRtasShowAuto()
:	_path("Brantel/" + PluginInfo::use_instance().plugin_name())
{
}

bool SetupMLRtasShowAuto::get_mode()
{
	const int mode = read_persistent_switch(_path, RTAS_SHOW_AUTO_KEY_0, RTAS_SHOW_AUTO_YES_0, RTAS_SHOW_AUTO_NO_0);
	if (mode < 0)
	{
		set_mode(true);
	}
	// A negative mode counts as shown, in line with the value just stored: -1 and 1 give true, 0
	// gives false.
	return mode != 0;
}

void SetupMLRtasShowAuto::set_mode(bool show)
{
	write_persistent_switch(_path, RTAS_SHOW_AUTO_KEY_0, show ? RTAS_SHOW_AUTO_YES_0 : RTAS_SHOW_AUTO_NO_0);
	apply(show);
}

void SetupMLRtasShowAuto::update()
{
	const bool show = get_mode();
	if (use_item() != nullptr)
	{
		use_item()->set_check(show);
	}
	// get_mode() applies the mode only when it had to store a default, so this call is what brings
	// an already stored mode to the controls.
	set_mode(show);
}

void SetupMLRtasShowAuto::do_act()
{
	pengui::MenuItem* item_ptr = use_item();
	if (item_ptr == nullptr)
	{
		return;
	}
	const bool show = !item_ptr->is_checked();
	set_mode(show);
	item_ptr->set_check(show);
}

// The editor may hold fewer meta controls than parameters, or meta controls
// without a control: those are skipped.
void SetupMLRtasShowAuto::apply(bool show)
{
	// Before the setup manager's init() these pointers are null: the mode is stored, but no
	// control changes.
	SetupMgr* mgr_ptr = use_setup_mgr();
	MetaControlList* mcl_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_mcl() : nullptr;
	GuiInterface* gui_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_gui() : nullptr;
	DspInterface* dsp_ptr = (gui_ptr != nullptr) ? gui_ptr->get_dsp() : nullptr;
	if (mcl_ptr == nullptr || dsp_ptr == nullptr)
	{
		return;
	}
	// Clamped before the cast, as a negative count would become a huge size_t. With 10 parameters
	// and 8 meta controls, nbr is 8.
	const int nbr_param = std::max(dsp_ptr->get_nbr_param(), 0);
	const size_t nbr = std::min(size_t(nbr_param), mcl_ptr->size());
	for (size_t index = 0; index < nbr; ++index)
	{
		if (pengui::ControlInterface* ctrl_ptr = (*mcl_ptr)[index].use_control())
		{
			ctrl_ptr->enable_top_layer(show);
			ctrl_ptr->refresh_display();
		}
	}
}

}  // namespace mppi
