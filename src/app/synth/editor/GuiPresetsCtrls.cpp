/*
 * Hands one set of preset controls to the pane manager and gives the name box its look. The button
 * array is sized from the number of presets, so the preset manager must know that number before
 * the controls are connected.
 */
#include "synth/editor/GuiPresetsCtrls.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvPresetMgr.h"
#include "synth/editor/PanePresetMgr.h"

#include "pengui/Rect.h"

#include <cstddef>
#include <vector>

void GuiPresetsCtrls::connect_ctrls(JxvGuiHostInterface& gui)
{
	_pane_mgr_ptr = &gui.use_preset_mgr().use_pane_mgr();
	const int nbr = _pane_mgr_ptr->get_nbr_presets();
	// Sized before any address is taken, since the pane manager receives pointers to these
	// buttons. With 8 presets there are 9 buttons: 0 to 7 are slots, 8 is All.
	_slot_button_arr.resize(std::size_t(nbr + 1));
	std::vector<pengui::ControlInterface*> slot_ctrl_arr(std::size_t(nbr), nullptr);
	for (int slot = 0; slot < nbr; ++slot)
	{
		slot_ctrl_arr [std::size_t(slot)] = &_slot_button_arr [std::size_t(slot)];
	}
	_pane_mgr_ptr->connect_controls(slot_ctrl_arr.data(), _mem_ctrl, _scope_ctrl, _slot_button_arr [std::size_t(nbr)],
	                                _fader, _time_tb, _name_tb, _menu_ctrl);
	gui.use_preset_mgr().use_browser_mgr().set_cur_preset_name_tb(_name_tb);
}

void GuiPresetsCtrls::setup_name_tb(JxvGuiHostInterface* gui_ptr, pengui::TextBox& tb, int w, int h, long color)
{
	if (gui_ptr != nullptr)
	{
		// Without an editor or a loaded font, the box keeps the font it has.
		if (pengui::FontInterface const* const font_ptr = gui_ptr->get_font(GuiConstants::DEFAULT_FONT))
		{
			tb.set_font(*font_ptr);
		}
	}
	tb.set_frame_size(pengui::Coord2D(w, h));
	tb.set_box(pengui::Rect(0, 0, w, h));
	tb.set_text_hot_point(pengui::Coord2D(0, 0));
	tb.set_editable_flag(true);
	tb.set_justification(pengui::TextFrame::Justification_CENTER);
	tb.set_font_color(color);
	tb.set_legend("Preset Name :");
}
