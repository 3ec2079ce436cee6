#include "synth/edition2/GuiPaneMixRm.h"

#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JXVarnixGui.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"
#include "synth/mix_pane_fnc.h"

namespace edition2
{

int GuiPaneMixRm::init(JXVarnixGui& gui)
{
	set_gui(gui);
	mix_pane_fnc::bind_rm(gui, *this);
	return 0;
}

int GuiPaneMixRm::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	mix_build_gains(*_gui_ptr, _gain_arr, _mix_coord_arr, use_pane_group(layout),
	                [&skin] (pengui::Fader& f) { skin.setup_fd_32(f); });
	return 0;
}

void GuiPaneMixRm::change_time_unit(mppi::TimeUnit const& unit)
{
	mix_change_time_unit(_gain_arr, unit);
}

} // namespace edition2
