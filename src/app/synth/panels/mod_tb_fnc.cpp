/*
 * Prepares a modulation readout's text box in two steps: mod_tb_setup_common gives what the boxes
 * share, and mod_tb_apply sets the rest from one ModTbLook.
 */
#include "synth/panels/mod_tb_fnc.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/JxvGuiHostInterface.h"

#include "pengui/TextBox.h"

void mod_tb_setup_common(JxvGuiHostInterface& gui, pengui::TextBox& tb)
{
	// Without the font the box keeps its own, and the steps below still run.
	if (pengui::FontInterface const* const font_ptr = gui.get_font(GuiConstants::DEFAULT_FONT))
	{
		tb.set_font(*font_ptr);
	}
	tb.set_text_hot_point(pengui::Coord2D(0, 0));
	tb.set_text("1234567");
}

void mod_tb_apply(pengui::TextBox& tb, ModTbLook const& look)
{
	tb.set_justification(look._just);
	tb.set_legend(look._legend_0);
	tb.set_rel_coord(pengui::Coord2D(look._x, look._y));
	tb.set_frame_size(pengui::Coord2D(look._w, look._h));
	tb.set_font_color(long(look._color));
	tb.set_box(pengui::Rect(0, 0, look._w, look._h));
}
