/*
 * Fills the two splits with one item each and empties them again when the layout dies.
 */
#include "synth/editor/GuiPaneLayout.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/gui_tree_fnc.h"

GuiPaneLayout::~GuiPaneLayout()
{
	for (auto& split : _cgs_arr)
	{
		// The items are declared after the splits, so they are destroyed first; emptying here
		// keeps a split from outliving its entries.
		gui_tree_empty(split);
	}
}

int GuiPaneLayout::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	return 0;
}

int GuiPaneLayout::build()
{
	return build(GuiConstants::CG_W_BROWSER_PANE);
}

int GuiPaneLayout::build(int browser_w)
{
	_cgs_arr [0].set_type(pengui::SPTreeSplit::Type_X);
	_cgs_arr [0].push_back(_cgi_arr [CgiType_BROWSER], browser_w);
	_cgs_arr [1].set_type(pengui::SPTreeSplit::Type_Y);
	_cgs_arr [1].push_back(_cgi_arr [CgiType_SPARE], 1);
	return 0;
}
