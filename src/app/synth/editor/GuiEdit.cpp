/*
 * Skins and places the copy and paste buttons; init must run before build, which reaches the
 * control set-up through the stored host pointer.
 */
#include "synth/editor/GuiEdit.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

int GuiEdit::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	return 0;
}

int GuiEdit::build()
{
	JxvGuiCtrlSetup& skins = _gui_ptr->use_ctrl_setup();
	skins.setup_pb_232(_copy_button);
	skins.setup_pb_233(_paste_button);
	_copy_button.set_rel_coord(pengui::Coord2D(COPY_CTRL_X, COPY_CTRL_Y));
	_paste_button.set_rel_coord(pengui::Coord2D(PASTE_CTRL_X, PASTE_CTRL_Y));
	return 0;
}
