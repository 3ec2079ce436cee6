/*
 * Hands a full set of preset controls to the pane manager and makes the name box the browser's
 * current-preset box. All the wiring happens in init; build, build_pst_pb and restore do nothing
 * here.
 */
#include "GuiPresets.h"

#include "GuiConstants.h"
#include "JXVarnixGui.h"
#include "JxvPresetMgr.h"
#include "PanePresetMgr.h"

#include "pengui/Rect.h"

#include <vector>

int GuiPresets::init(JXVarnixGui& gui)
{
	set_gui(gui);
	_pane_mgr_ptr = &gui.use_preset_mgr().use_pane_mgr();
	const int nbr = _pane_mgr_ptr->get_nbr_presets();
	// Sized before any address is taken, since the pane manager is given pointers into this array.
	// With 16 presets it holds 17 buttons: 0 to 15 are the slots and 16 is All.
	_slot_button_arr.resize(size_t(nbr + 1));
	std::vector<pengui::ControlInterface*> slot_ctrl_arr(size_t(nbr), nullptr);
	for (int slot = 0; slot < nbr; ++slot)
	{
		slot_ctrl_arr [size_t(slot)] = &_slot_button_arr [size_t(slot)];
	}
	_pane_mgr_ptr->connect_controls(slot_ctrl_arr.data(), _mem_ctrl, _scope_ctrl, _slot_button_arr [size_t(nbr)],
	                                _fader, _time_tb, _name_tb, _menu_ctrl);
	gui.use_preset_mgr().use_browser_mgr().set_cur_preset_name_tb(_name_tb);
	return 0;
}

// The first edition shows its preset controls on the keyboard panel.
int GuiPresets::build()
{
	return 0;
}

void GuiPresets::build_pst_pb(int /*first*/, int /*nbr*/, int /*x*/, int /*y*/, int /*step*/)
{
}

void GuiPresets::restore()
{
}

void GuiPresets::init_tb_preset_name(pengui::TextBox& tb)
{
	if (_gui_ptr != nullptr)
	{
		// Without an editor or a font the box still gets its size, colour and legend.
		if (pengui::FontInterface const* const font_ptr = _gui_ptr->get_font(GuiConstants::DEFAULT_FONT))
		{
			tb.set_font(*font_ptr);
		}
	}
	tb.set_frame_size(pengui::Coord2D(NAME_TB_W, NAME_TB_H));
	tb.set_box(pengui::Rect(0, 0, NAME_TB_W, NAME_TB_H));
	tb.set_text_hot_point(pengui::Coord2D(0, 0));
	tb.set_editable_flag(true);
	tb.set_justification(pengui::TextFrame::Justification_CENTER);
	tb.set_font_color(long(NAME_TB_TEXT_COLOR));
	tb.set_legend("Preset Name :");
}
