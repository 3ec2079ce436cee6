/*
 * Ties a pane's controls to host parameters in two stages. The bind functions join control,
 * listener and manager to a parameter index; later pane_add goes through pane_place to
 * pane_connect, which hooks the same control and listener to the editor's meta control of that
 * index. The meta control list is the editor's and is only looked up here.
 */
#include "synth/panels/pane_bind_fnc.h"

#include "synth/editor/GuiPaneLayout.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/panels/JxvMainParamMgr.h"

#include "mppi/editor/MainParamCtrlListener.h"
#include "mppi/editor/MetaControlList.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "pengui/ControlInterface.h"
#include "pengui/CtrlGroupItem.h"

void pane_bind_mod(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::MainParamCtrlListener& listener,
                   JxvMainParamMgr& mgr, int index)
{
	ctrl.set_listener(&listener);
	gui.set_main_mgr_mod(mgr, listener, index);
}

void pane_bind_plain(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::MainParamCtrlListener& listener,
                     JxvMainParamMgr& mgr, int index)
{
	ctrl.set_listener(&listener);
	gui.setup_main_param(mgr, listener, index);
	// The plain path makes this association itself, while pane_bind_mod leaves the whole binding
	// to set_main_mgr_mod.
	mgr.associate_param();
}

void pane_place(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::ListenerBase& listener, int index,
                pengui::Coord2D const& pos)
{
	ctrl.set_rel_coord(pos);
	pane_connect(gui, ctrl, listener, index);
}

void pane_add(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::ListenerBase& listener, int index,
              pengui::Coord2D const& pos, pengui::CtrlGroupItem& group)
{
	pane_place(gui, ctrl, listener, index, pos);
	group.push_back(ctrl);
}

void pane_connect(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::ListenerBase& listener, int index)
{
	mppi::MetaControlList& mcl = gui.use_mcl();
	if (index >= 0 && size_t(index) < mcl.size())
	{
		mcl [size_t(index)].connect(ctrl, listener);
	}
}

void pane_build_semitone_notch_list(JxvGuiHostInterface& gui, int index, int lo, int hi, std::vector<double>& list)
{
	list.clear();
	mppi::MetaControlList& mcl = gui.use_mcl();
	// The bounds are tested before the element is touched, and the listener before use_param is
	// asked for.
	if (index < 0 || size_t(index) >= mcl.size() || mcl [size_t(index)].use_listener() == nullptr)
	{
		return;
	}
	mppi::NormalizedParamInterface& param = mcl [size_t(index)].use_param();
	// Both ends are included: -2 to 2 gives five positions, and lo above hi gives none.
	for (int s = lo; s <= hi; ++s)
	{
		list.push_back(double(param.normalize_val(s)));
	}
}

pengui::CtrlGroupItem& use_pane_group(GuiPaneLayout& layout)
{
	return layout.use_cgi(GuiPaneLayout::CgiType_BROWSER);
}
