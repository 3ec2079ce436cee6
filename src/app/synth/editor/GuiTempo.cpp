/*
 * Puts the tempo controls at the first edition's positions in one column item of the window
 * layout. init connects the listeners, build places the controls, and the tempo check can then be
 * repeated.
 */
#include "synth/editor/GuiTempo.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"
#include "synth/editor/JxvGuiLayout.h"

namespace
{

constexpr int TEMPO_COLUMN_CGI = 1;

}  // namespace

int GuiTempo::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	init_ctrls(gui);
	return 0;
}

int GuiTempo::build()
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	// The box's hit box is its frame.
	static_assert(VAL_DISP_BB_LEFT == 0 && VAL_DISP_BB_TOP == 0);
	// Changing the display size without its hit box stops the compilation here.
	static_assert(VAL_DISP_BB_RIGHT == VAL_DISP_W && VAL_DISP_BB_BOT == VAL_DISP_H);
	Look const look {
		pengui::Coord2D(VAL_CTRL_X, VAL_CTRL_Y), pengui::Coord2D(VAL_DISP_X, VAL_DISP_Y),
		VAL_DISP_W, VAL_DISP_H, long(VAL_COLOR)
	};
	gui.use_ctrl_setup().setup_sp_11(use_spin());
	build_ctrls(gui, look, gui.use_gui_layout().use_cgi(TEMPO_COLUMN_CGI));
	// build_ctrls adds only the text box to the column; this check decides whether the spin joins
	// it.
	check_tempo_ctrl();
	return 0;
}

void GuiTempo::check_tempo_ctrl()
{
	check_ctrls(*_gui_ptr, _gui_ptr->use_gui_layout().use_cgi(TEMPO_COLUMN_CGI));
}
