#include "synth/edition2/GuiPresets.h"

#include "synth/editor/PanePresetMgr.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"

#include <cstddef>
#include <iterator>

namespace edition2
{

namespace
{

// One octave of a piano keyboard: the white keys below, then the black ones
// in two runs split by the gap between E and F.
constexpr int BTM_ROW [] = { 0, 2, 4, 5, 7, 9, 11 };
constexpr int TOP_L_ROW [] = { 1, 3 };
constexpr int TOP_R_ROW [] = { 6, 8, 10 };

}  // namespace

int GuiPresets::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	connect_ctrls(gui);
	return 0;
}

int GuiPresets::build()
{
	JxvGuiCtrlSetup& skins = _gui_ptr->use_ctrl_setup();
	// The store/load data's count, one per program of the bank.
	int const nbr = use_pane_mgr()->get_nbr_presets();

	build_row(BTM_ROW, int(std::size(BTM_ROW)), PST_CTRL_BASE_BTM_X, PST_CTRL_BASE_BTM_Y);
	build_row(TOP_L_ROW, int(std::size(TOP_L_ROW)), PST_CTRL_BASE_TOP_L_X, PST_CTRL_BASE_TOP_Y);
	build_row(TOP_R_ROW, int(std::size(TOP_R_ROW)), PST_CTRL_BASE_TOP_R_X, PST_CTRL_BASE_TOP_Y);

	// All shows but does not react.
	pengui::PushButton& all = use_slot_buttons() [std::size_t(nbr)];
	skins.setup_pb_131_143(all, 0);
	all.set_rel_coord(pengui::Coord2D(ALL_CTRL_X, ALL_CTRL_Y));
	all.disable();

	skins.setup_ff_47(use_mem_ctrl());
	use_mem_ctrl().set_rel_coord(pengui::Coord2D(MEM_CTRL_X, MEM_CTRL_Y));

	init_tb_preset_name(use_name_tb());
	use_name_tb().set_rel_coord(pengui::Coord2D(NAME_TB_X, NAME_TB_Y));

	skins.setup_pb_106(use_menu_ctrl());
	use_menu_ctrl().set_rel_coord(pengui::Coord2D(MENU_CTRL_X, MENU_CTRL_Y));

	pengui::CtrlGroupItem& group = _gui_ptr->use_gui_layout().use_cgi(JxvGuiLayout::CgiType_RIGHT);
	for (int button = 0; button <= nbr; ++button)
	{
		group.push_back(use_slot_buttons() [std::size_t(button)]);
	}
	group.push_back(use_mem_ctrl());
	group.push_back(use_name_tb());
	group.push_back(use_menu_ctrl());
	return 0;
}

void GuiPresets::build_row(int const button_arr [], int nbr, int base_x, int y)
{
	int const nbr_presets = use_pane_mgr()->get_nbr_presets();
	for (int column = 0; column < nbr; ++column)
	{
		// A bank of fewer presets leaves its missing keys out.
		if (button_arr [column] < nbr_presets)
		{
			build_pst_pb(button_arr [column], base_x, PST_CTRL_X_OFFSET, y, column);
		}
	}
}

void GuiPresets::build_pst_pb(int button, int base_x, int step_x, int y, int column)
{
	pengui::PushButton& pb = use_slot_buttons() [std::size_t(button)];
	// Family pb_131 is the All button's: preset i shows pb_(132 + i).
	_gui_ptr->use_ctrl_setup().setup_pb_131_143(pb, button + 1);
	pb.set_rel_coord(pengui::Coord2D(base_x + column * step_x, y));
}

void GuiPresets::init_tb_preset_name(pengui::TextBox& tb)
{
	setup_name_tb(_gui_ptr, tb, NAME_TB_W, NAME_TB_H, long(NAME_TB_TEXT_COLOR));
}

} // namespace edition2
