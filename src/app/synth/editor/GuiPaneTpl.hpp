/*
 * Fills the pane layout once, then switches which tree hangs in the window's centre split. The
 * editor pointer set by init is needed to reach that split, so init comes before build.
 */
#pragma once

#include "synth/editor/GuiConstants.h"
#include "synth/editor/GuiPaneTpl.h"
#include "synth/editor/gui_tree_fnc.h"

#include "pengui/CtrlGroupSplit.h"

template <class E>
int GuiPaneTpl<E>::init(Root& gui)
{
	this->set_gui(gui);
	_pane_layout.init(gui);
	_pane_browser.init(gui);
	_bkg_item_pic.init(gui);
	return 0;
}

template <class E>
int GuiPaneTpl<E>::build()
{
	_pane_layout.build();
	_pane_browser.build(_pane_layout);
	_bkg_item_pic.build(E::FIRST_BKG_PIC_NAME);
	// Last, because it hangs split 0, which the layout and the browser have filled by now.
	show_pane(GuiConstants::_first_open_panel);
	return 0;
}

template <class E>
void GuiPaneTpl<E>::set_ui_level_expert(bool expert_flag)
{
	_expert_flag = expert_flag;
	_pane_browser.set_ui_level_expert(expert_flag);
}

template <class E>
void GuiPaneTpl<E>::show_pane(int pane)
{
	// The current pane starts at -1, so the first request for pane 0 passes; a second one stops
	// here.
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

template <class E>
void GuiPaneTpl<E>::connect_tree_browser()
{
	pengui::CtrlGroupSplit& centre = use_centre();
	centre.push_back(_pane_layout.use_cgs(0), E::CG_H_BROWSER_PANE);
	// The tree joins a split that is already placed, so its coordinates are renewed before the
	// redraw.
	centre.refresh_child_coord();
	centre.invalidate_all();
}

template <class E>
void GuiPaneTpl<E>::disconnect_trees()
{
	gui_tree_empty(use_centre());
}

template <class E>
pengui::CtrlGroupSplit& GuiPaneTpl<E>::use_centre() const
{
	return this->_gui_ptr->use_gui_layout().use_cgs(E::CENTRE_CGS);
}
