/*
 * Swaps the picture of the editor's background item for that of the pane asked for; init and build
 * come before the first show_pane, which uses the item and the picture index they set.
 */
#include "synth/editor/PaneMgrBkgItemPic.h"

#include "synth/editor/JxvGuiHostInterface.h"

#include "mppi/editor/GraphRscMixin.h"
#include "pengui/BackgroundItem.h"

void PaneMgrBkgItemPic::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	_bkg_item_ptr = &gui.use_pane_bki();
}

int PaneMgrBkgItemPic::build()
{
	return build("bkg_62");
}

int PaneMgrBkgItemPic::build(char const* first_pic_name)
{
	_pic_index_arr [0] = mppi::GraphRscMixin::get_pic_index(first_pic_name);
	return _pic_index_arr [0];
}

void PaneMgrBkgItemPic::show_pane(int pane)
{
	if (pane < 0 || pane >= NBR_PANE || pane == _cur_pane)
	{
		return;
	}
	// Set before update, which uses it as an array index; it starts at -1.
	_cur_pane = pane;
	update();
}

void PaneMgrBkgItemPic::update()
{
	if (_bkg_item_ptr == nullptr)
	{
		return;
	}
	_bkg_item_ptr->set_picture(_gui_ptr->get_pic(long(_pic_index_arr [_cur_pane])));
	_bkg_item_ptr->invalidate_all();
}
