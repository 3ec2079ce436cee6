/*
 * Dresses the window in its background pictures and hangs its two split trees, one for those
 * pictures and one for the control groups. init has to come first, since build fetches the
 * pictures through the stored host. Each tree is rooted at split 0 and filled from the leaves up,
 * and the pixel sizes given to a split add up to the extent its parent leaves it.
 */
#include "synth/edition2/JxvGuiLayout.h"

#include "synth/edition2/JxvGuiHostInterface.h"

namespace edition2
{

// In BkiType order, because build pairs name k with item k: entry 2 goes to the keyboard area.
char const* const JxvGuiLayout::_bkg_pic_name_arr [NBR_BKI] = { "bkg_56", "bkg_57", "bkg_58", "bkg_59" };

int JxvGuiLayout::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	return 0;
}

int JxvGuiLayout::build()
{
	for (int k = 0; k < NBR_BKI; ++k)
	{
		_bki_arr [k].set_picture(_gui_ptr->get_pic(_bkg_pic_name_arr [k]));
	}
	build_background();
	build_ctrl_groups();
	return 0;
}

void JxvGuiLayout::build_background()
{
	constexpr int Y = pengui::SPTreeSplit::Type_Y;
	constexpr int X = pengui::SPTreeSplit::Type_X;
	// The left column: 250 + 91 = 341, the height that split 0 leaves under the 61-pixel top.
	_bks_arr [2].set_type(Y);
	_bks_arr [2].push_back(_bki_arr [BkiType_CENTRE], BS_H_CENTRE);
	_bks_arr [2].push_back(_bki_arr [BkiType_KBD], BS_H_KBD);
	_bks_arr [1].set_type(X);
	_bks_arr [1].push_back(_bks_arr [2], BS_W_LEFT);
	_bks_arr [1].push_back(_bki_arr [BkiType_RIGHT], BS_W_RIGHT);
	_bks_arr [0].set_type(Y);
	_bks_arr [0].push_back(_bki_arr [BkiType_TOP], BS_H_TOP);
	_bks_arr [0].push_back(_bks_arr [1], BS_H_BTM);
}

void JxvGuiLayout::build_ctrl_groups()
{
	constexpr int Y = pengui::SPTreeSplit::Type_Y;
	constexpr int X = pengui::SPTreeSplit::Type_X;
	_cgs_arr [1].set_type(X);
	_cgs_arr [1].push_back(_cgi_arr [CgiType_TOP_LEFT], CG_W_TOP_LEFT);
	_cgs_arr [1].push_back(_cgi_arr [CgiType_TOP_RIGHT], CG_W_TOP_RIGHT);
	// Only the direction is set here; the split is hung without children.
	_cgs_arr [CGS_CENTRE].set_type(X);
	_cgs_arr [3].set_type(Y);
	_cgs_arr [3].push_back(_cgs_arr [CGS_CENTRE], CG_H_CENTRE);
	_cgs_arr [3].push_back(_cgi_arr [CgiType_KBD], CG_H_KBD);
	_cgs_arr [4].set_type(Y);
	_cgs_arr [4].push_back(_cgi_arr [CgiType_RIGHT_TOP], CG_H_RIGHT_TOP);
	_cgs_arr [4].push_back(_cgi_arr [CgiType_RIGHT], CG_H_RIGHT);
	_cgs_arr [2].set_type(X);
	_cgs_arr [2].push_back(_cgs_arr [3], CG_W_LEFT);
	_cgs_arr [2].push_back(_cgs_arr [4], CG_W_RIGHT);
	_cgs_arr [0].set_type(Y);
	_cgs_arr [0].push_back(_cgs_arr [1], CG_H_TOP);
	_cgs_arr [0].push_back(_cgs_arr [2], CG_H_BTM);
}

} // namespace edition2
