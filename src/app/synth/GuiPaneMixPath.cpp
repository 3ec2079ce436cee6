/*
 * Runs the three routing flags and the picture that shows their combined effect. init binds the
 * flags and prepares one path manager for each; build places them and connects the managers to the
 * listeners. When the routing changes, notify_band_path_changed reads the flags back from the DSP,
 * packs them into a code and moves the picture if the code is new.
 */
#include "synth/GuiPaneMixPath.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/pane_bind_fnc.h"

#include "mppi/DspInterface.h"
#include "mppi/NormalizedParamInterface.h"
#include "pengui/CtrlGroupItem.h"

namespace
{

constexpr int PRIO_PATH = 100;

}  // namespace

int GuiPaneMixPath::init(JXVarnixGui& gui)
{
	set_gui(gui);
	for (int f = 0; f < Flag_NBR_ELT; ++f)
	{
		pane_bind_plain(gui, _ctrl_arr [f], _listener_arr [f], _mgr_arr [f], _index_arr [f]);
	}
	for (BandPathMgr& mgr : _path_mgr_arr)
	{
		mgr.init(gui);
	}
	return 0;
}

int GuiPaneMixPath::build(GuiPaneLayout& layout)
{
	// Kept so that a later routing change can find the pane's group and redraw it.
	_layout_ptr = &layout;
	JxvGuiCtrlSetup& skin = _gui_ptr->use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);
	skin.setup_ff_81(_ctrl_arr [Flag_SER_GLOBAL]);
	skin.setup_ff_79(_ctrl_arr [Flag_SER_12]);
	skin.setup_ff_80(_ctrl_arr [Flag_SER_34]);
	// Must stay in Flag order, since the loop below pairs positions with controls by index.
	std::array<pengui::Coord2D, Flag_NBR_ELT> const pos_arr {
		pengui::Coord2D(SER_GLOBAL_CTRL_X, SER_GLOBAL_CTRL_Y),
		pengui::Coord2D(SER_12_CTRL_X, SER_12_CTRL_Y),
		pengui::Coord2D(SER_34_CTRL_X, SER_34_CTRL_Y) };
	for (int f = 0; f < Flag_NBR_ELT; ++f)
	{
		pane_place(*_gui_ptr, _ctrl_arr [f], _listener_arr [f], _index_arr [f], pos_arr [f]);
		group.push_back(_ctrl_arr [f]);
	}
	skin.setup_sw_49(_path);
	_path.set_rel_coord(pengui::Coord2D(PATH_CTRL_X, PATH_CTRL_Y));
	// The picture is display only: its value is set from the flags, not by the user.
	_path.disable();
	group.push_back(_path);
	for (int f = 0; f < Flag_NBR_ELT; ++f)
	{
		_listener_arr [f].set_misc_mgr(_path_mgr_arr [f]);
	}
	return 0;
}

int GuiPaneMixPath::compute_path_code(double ser_global, double ser_12, double ser_34)
{
	// A flag counts as off below 0.5. Values 0, 1 and 0 give 2 + 0 + 1 = 3.
	return ((ser_global < 0.5) ? 2 : 0) + ((ser_12 < 0.5) ? 4 : 0) + ((ser_34 < 0.5) ? 1 : 0);
}

void GuiPaneMixPath::notify_band_path_changed()
{
	mppi::DspInterface* const dsp_ptr = (_gui_ptr != nullptr) ? _gui_ptr->get_dsp() : nullptr;
	if (dsp_ptr == nullptr)
	{
		return;
	}
	auto val = [dsp_ptr] (int index) { return dsp_ptr->get_param_ref(index).get_norm_val(); };
	int const code = compute_path_code(val(_index_arr [Flag_SER_GLOBAL]), val(_index_arr [Flag_SER_12]),
	                                   val(_index_arr [Flag_SER_34]));
	// _path_code starts at -1, which no code equals, so the first call with a DSP always sets the
	// picture.
	if (code == _path_code)
	{
		return;
	}
	// Scales the code to 0 to 1: code 3 becomes 3 / 7, about 0.43.
	_path.set_val_auto(double(code) / (NBR_PATHS - 1), PRIO_PATH);
	if (_layout_ptr != nullptr)
	{
		use_pane_group(*_layout_ptr).invalidate_all();
	}
	_path_code = code;
}
