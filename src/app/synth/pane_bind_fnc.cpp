/*
 * Joins a control, its listener and its parameter manager to a host parameter index, and later
 * places the control and connects it to the meta control of that index. The bundle templates in
 * the header end up in these overloads.
 */
#include "synth/pane_bind_fnc.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvMainParamMgr.h"

#include "mppi/MainParamCtrlListener.h"
#include "mppi/MetaControlList.h"
#include "pengui/ControlInterface.h"

void pane_bind_mod(JXVarnixGui& gui, pengui::ControlInterface& ctrl, mppi::MainParamCtrlListener& listener,
                   JxvMainParamMgr& mgr, int index)
{
	ctrl.set_listener(&listener);
	gui.set_main_mgr_mod(mgr, listener, index);
}

void pane_bind_plain(JXVarnixGui& gui, pengui::ControlInterface& ctrl, mppi::MainParamCtrlListener& listener,
                     JxvMainParamMgr& mgr, int index)
{
	ctrl.set_listener(&listener);
	gui.setup_main_param(mgr, listener, index);
	// Only the plain path associates the parameter here; the modulated one leaves the whole
	// binding to set_main_mgr_mod.
	mgr.associate_param();
}

void pane_place(JXVarnixGui& gui, pengui::ControlInterface& ctrl, mppi::ListenerBase& listener, int index,
                pengui::Coord2D const& pos)
{
	ctrl.set_rel_coord(pos);
	mppi::MetaControlList& mcl = gui.use_mcl();
	// Checked against the list's present size, so the list has to be filled before panes are
	// built, or their controls stay unconnected.
	if (index >= 0 && size_t(index) < mcl.size())
	{
		mcl [size_t(index)].connect(ctrl, listener);
	}
}

pengui::CtrlGroupItem& use_pane_group(GuiPaneLayout& layout)
{
	return layout.use_cgi(GuiPaneLayout::CgiType_BROWSER);
}
