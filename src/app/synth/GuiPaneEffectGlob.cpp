/*
 * Ties the link controls to their host parameters, then gives them a skin and a position and puts
 * them in the pane's group. init binds each control, its listener and its parameter manager to one
 * index and stores the GUI pointer, which build then relies on. build ends by giving the two link
 * managers to the listeners of their switches. After that, outside calls just pass on a time unit
 * or move the link indicators.
 */
#include "synth/GuiPaneEffectGlob.h"

#include "synth/GuiPaneLayout.h"
#include "synth/JXVarnixGui.h"
#include "synth/JxvGuiCtrlSetup.h"
#include "synth/pane_bind_fnc.h"

#include "mppi/TimeUnit.h"
#include "pengui/CtrlGroupItem.h"

namespace
{

constexpr int LINK_PRIO = 2;

}  // namespace

int GuiPaneEffectGlob::init(JXVarnixGui& gui)
{
	set_gui(gui);
	pane_bind_plain(gui, _delay_lnk_ff, _delay_lnk_listener, _delay_lnk_param_mgr, DELAY_LNK_INDEX);
	pane_bind_plain(gui, _freq_lnk_ff, _freq_lnk_listener, _freq_lnk_param_mgr, FREQ_LNK_INDEX);
	pane_bind_plain(gui, _freq_lnk_mode_ff, _freq_lnk_mode_listener, _freq_lnk_mode_mgr, FREQ_LNK_MODE_INDEX);
	pane_bind_mod(gui, _freq_lnk_ratio_knob, _freq_lnk_ratio_listener, _freq_lnk_ratio_mgr, FREQ_LNK_RATIO_INDEX);
	_delay_lnk_mgr.init(gui);
	_freq_lnk_mgr.init(gui);
	return 0;
}

int GuiPaneEffectGlob::build(GuiPaneLayout& layout)
{
	JXVarnixGui& gui = *_gui_ptr;
	JxvGuiCtrlSetup& skin = gui.use_ctrl_setup();
	pengui::CtrlGroupItem& group = use_pane_group(layout);

	skin.setup_ff_82(_delay_lnk_ff);
	pane_place(gui, _delay_lnk_ff, _delay_lnk_listener, DELAY_LNK_INDEX,
	           pengui::Coord2D(DELAY_LNK_CTRL_X, DELAY_LNK_CTRL_Y));
	group.push_back(_delay_lnk_ff);

	skin.setup_ff_83(_freq_lnk_ff);
	pane_place(gui, _freq_lnk_ff, _freq_lnk_listener, FREQ_LNK_INDEX,
	           pengui::Coord2D(CUTOFF_LNK_CTRL_X, CUTOFF_LNK_CTRL_Y));
	group.push_back(_freq_lnk_ff);

	skin.setup_ff_84(_freq_lnk_mode_ff);
	pane_place(gui, _freq_lnk_mode_ff, _freq_lnk_mode_listener, FREQ_LNK_MODE_INDEX,
	           pengui::Coord2D(CUTOFF_LNK_MODE_CTRL_X, CUTOFF_LNK_MODE_CTRL_Y));
	group.push_back(_freq_lnk_mode_ff);

	skin.setup_kn_56(_freq_lnk_ratio_knob, true);
	pane_place(gui, _freq_lnk_ratio_knob, _freq_lnk_ratio_listener, FREQ_LNK_RATIO_INDEX,
	           pengui::Coord2D(CUTOFF_LNK_VAL_CTRL_X, CUTOFF_LNK_VAL_CTRL_Y));
	group.push_back(_freq_lnk_ratio_knob);

	// Just the two link switches get this extra manager; the mode switch and the ratio knob do
	// with their listener and parameter manager.
	_delay_lnk_listener.set_misc_mgr(_delay_lnk_mgr);
	_freq_lnk_listener.set_misc_mgr(_freq_lnk_mgr);
	return 0;
}

// The ratio is told alone: it is the one control here bound with pane_bind_mod, while the three
// switches are bound plain.
void GuiPaneEffectGlob::change_time_unit(mppi::TimeUnit const& unit)
{
	_freq_lnk_ratio_mgr.change_time_unit(unit);
}

void GuiPaneEffectGlob::notify_delay_link(bool on_flag)
{
	// The flag becomes one end of the normalised range: true gives 1.0 and false 0.0.
	_delay_lnk_ind.set_val_auto(on_flag ? 1.0 : 0.0, LINK_PRIO);
}

void GuiPaneEffectGlob::notify_freq_link(bool on_flag)
{
	_freq_lnk_ind.set_val_auto(on_flag ? 1.0 : 0.0, LINK_PRIO);
}
