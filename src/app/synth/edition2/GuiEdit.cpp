/*
 * Skins and places the copy and paste buttons, and gives the parameter managers' text boxes a
 * common look. init must come first, because build and the box setup work through the stored gui
 * pointer.
 */
#include "synth/edition2/GuiEdit.h"

#include "synth/editor/GuiConstants.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/editor/gui_tb_fnc.h"

#include "pengui/TextBox.h"

namespace edition2
{

int GuiEdit::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	return 0;
}

int GuiEdit::build()
{
	JxvGuiCtrlSetup& skins = _gui_ptr->use_ctrl_setup();
	skins.setup_pb_103(_copy_button);
	skins.setup_pb_105(_paste_button);
	_copy_button.set_rel_coord(pengui::Coord2D(COPY_CTRL_X, COPY_CTRL_Y));
	_paste_button.set_rel_coord(pengui::Coord2D(PASTE_CTRL_X, PASTE_CTRL_Y));
	return 0;
}

void GuiEdit::setup_param_val_tb(pengui::TextBox& tb)
{
	setup_readout_tb(tb, true, VAL_TB_X, VAL_TB_Y, VAL_TB_W, VAL_TB_H, "1234567");
}

void GuiEdit::setup_param_unit_tb(pengui::TextBox& tb)
{
	// The boxes line up: the value box ends at 17 + 90 = 107, where the unit box starts, and the
	// unit box ends at 107 + 75 = 182, as does the name box at 17 + 165.
	setup_readout_tb(tb, false, UNIT_TB_X, UNIT_TB_Y, UNIT_TB_W, UNIT_TB_H, "1234567");
}

void GuiEdit::setup_param_name_tb(pengui::TextBox& tb)
{
	setup_readout_tb(tb, false, NAME_TB_X, NAME_TB_Y, NAME_TB_W, NAME_TB_H, "12");
}

void GuiEdit::setup_readout_tb(pengui::TextBox& tb, bool editable_flag, int x, int y, int w, int h, char const* txt_0)
{
	gui_tb_setup(*_gui_ptr, tb, { GuiConstants::DEFAULT_FONT, editable_flag, 1, long(NAME_COLOR), "" }, w, h);
	tb.set_text(txt_0);
	tb.set_rel_coord(pengui::Coord2D(x, y));
}

} // namespace edition2
