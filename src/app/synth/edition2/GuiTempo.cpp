#include "synth/edition2/GuiTempo.h"

#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/edition2/JxvGuiLayout.h"

namespace edition2
{

int GuiTempo::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	init_ctrls(gui);
	return 0;
}

int GuiTempo::build()
{
	JxvGuiHostInterface& gui = *_gui_ptr;
	Look const look {
		pengui::Coord2D(VAL_CTRL_X, VAL_CTRL_Y), pengui::Coord2D(VAL_DISP_X, VAL_DISP_Y),
		VAL_DISP_W, VAL_DISP_H, long(VAL_COLOR)
	};
	// The skin's own steps give way to the panel's.
	gui.use_ctrl_setup().setup_sp_07(use_spin());
	build_ctrls(gui, look, use_group());
	check_tempo_ctrl();
	return 0;
}

void GuiTempo::check_tempo_ctrl()
{
	// The root asks at each open, built or not.
	if (_gui_ptr != nullptr)
	{
		check_ctrls(*_gui_ptr, use_group());
	}
}

pengui::CtrlGroupItem& GuiTempo::use_group() const
{
	return _gui_ptr->use_gui_layout().use_cgi(JxvGuiLayout::CgiType_TOP_LEFT);
}

} // namespace edition2
