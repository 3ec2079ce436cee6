/*
 * Applies a look record and a size to a text box and leaves its text empty.
 */
#include "synth/editor/gui_tb_fnc.h"

#include "synth/editor/JxvGuiHostInterface.h"

#include "pengui/TextBox.h"

void gui_tb_setup(JxvGuiHostInterface& gui, pengui::TextBox& tb, GuiTbLook const& look, int w, int h)
{
	// With no such font the box keeps the one it had, and the other settings still apply.
	if (pengui::FontInterface const* const font_ptr = gui.get_font(look._font_id))
	{
		tb.set_font(*font_ptr);
	}
	tb.set_text_hot_point(pengui::Coord2D(0, 0));
	tb.set_editable_flag(look._editable_flag);
	tb.set_frame_size(pengui::Coord2D(w, h));
	tb.set_justification(pengui::TextFrame::Justification(look._justification));
	tb.set_font_color(look._font_color);
	tb.set_legend(look._legend_0);
	tb.set_box(pengui::Rect(0, 0, w, h));
	tb.set_text("");
}
