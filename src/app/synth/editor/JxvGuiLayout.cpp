/*
 * Assembles the window's background and control-group trees from the arrays the template base
 * holds. Pictures come through the editor interface, so init must run before build.
 */
#include "synth/editor/JxvGuiLayout.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/JxvGuiHostInterface.h"

int JxvGuiLayout::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	return 0;
}

int JxvGuiLayout::build()
{
	using C = GuiConstants;
	_bki_arr [0].set_picture(_gui_ptr->get_pic("bkg_60"));
	_bki_arr [1].set_picture(_gui_ptr->get_pic("bkg_61"));
	_bki_arr [2].set_picture(_gui_ptr->get_pic("bkg_62"));

	// The lower row is a split of its own, nested under the top picture in root split 0.
	_bks_arr [1].set_type(pengui::SPTreeSplit::Type_X);
	_bks_arr [1].push_back(_bki_arr [1], C::BS_W_BTM_LEFT);
	_bks_arr [1].push_back(_bki_arr [2], C::BS_W_BTM_RIGHT);
	_bks_arr [0].set_type(pengui::SPTreeSplit::Type_Y);
	_bks_arr [0].push_back(_bki_arr [0], C::BS_H_TOP);
	_bks_arr [0].push_back(_bks_arr [1], C::BS_H_BTM);

	_cgs_arr [1].set_type(pengui::SPTreeSplit::Type_Y);
	_cgs_arr [1].push_back(_cgi_arr [0], C::CG_H_KBD_LEFT);
	_cgs_arr [1].push_back(_cgi_arr [1], C::CG_H_GLOBAL);
	// Only the stacking direction is set here; split 3 joins the right column still empty, below
	// control-group item 2.
	_cgs_arr [3].set_type(pengui::SPTreeSplit::Type_Y);
	_cgs_arr [2].set_type(pengui::SPTreeSplit::Type_Y);
	_cgs_arr [2].push_back(_cgi_arr [2], C::CG_H_KBD_RIGHT);
	_cgs_arr [2].push_back(_cgs_arr [3], C::CG_H_PANEL);
	_cgs_arr [0].set_type(pengui::SPTreeSplit::Type_X);
	_cgs_arr [0].push_back(_cgs_arr [1], C::CG_W_ROOT_LEFT);
	_cgs_arr [0].push_back(_cgs_arr [2], C::CG_W_ROOT_RIGHT);
	return 0;
}
