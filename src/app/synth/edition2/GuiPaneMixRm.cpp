/*
 * Builds the ring-modulation gains by handing the faders, their positions and a skinning callback
 * to the shared gain helper.
 */
#include "synth/edition2/GuiPaneMixRm.h"

#include "synth/editor/GuiPaneMixRmTpl.hpp"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

template class GuiPaneMixRmTpl<edition2::GuiPart, JxvFaderBundle>;

namespace edition2
{

int GuiPaneMixRm::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	// All the faders get the same skin as the oscillator and sub-oscillator gains.
	mix_build_gains(*_gui_ptr, _gain_arr, _mix_coord_arr, use_pane_group(layout),
	                [&skin] (pengui::Fader& f) { skin.setup_fd_32(f); });
	return 0;
}

} // namespace edition2
