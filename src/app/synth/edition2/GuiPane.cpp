#include "synth/edition2/GuiPane.h"

#include "synth/GuiConstants.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JxvGuiLayout.h"
#include "synth/gui_tree_fnc.h"

namespace edition2
{

int GuiPane::init(JXVarnixGui& gui)
{
	set_gui(gui);
	_pane_layout.init(gui);
	_pane_browser.init(gui);
	_bkg_item_pic.init(gui);
	return 0;
}

int GuiPane::build()
{
	_pane_layout.build();
	_pane_browser.build(_pane_layout);
	_bkg_item_pic.build(FIRST_BKG_PIC_NAME);
	show_pane(GuiConstants::_first_open_panel);
	return 0;
}

void GuiPane::set_ui_level_expert(bool expert_flag)
{
	_expert_flag = expert_flag;
	_pane_browser.set_ui_level_expert(expert_flag);
}

void GuiPane::show_pane(int pane)
{
	if (pane < 0 || pane >= NBR_PANE || pane == _cur_pane)
	{
		return;
	}
	disconnect_trees();
	_cur_pane = pane;
	_bkg_item_pic.show_pane(pane);
	if (pane == 0)
	{
		connect_tree_browser();
	}
}

void GuiPane::connect_tree_browser()
{
	pengui::CtrlGroupSplit& centre = use_centre();
	centre.push_back(_pane_layout.use_cgs(0), CG_H_BROWSER_PANE);
	centre.refresh_child_coord();
	centre.invalidate_all();
}

void GuiPane::disconnect_trees()
{
	gui_tree_empty(use_centre());
}

pengui::CtrlGroupSplit& GuiPane::use_centre() const
{
	return _gui_ptr->use_gui_layout().use_cgs(JxvGuiLayout::CGS_CENTRE);
}

} // namespace edition2
