#pragma once

class JxvGuiHostInterface;

namespace pengui
{
class TextBox;
}

// How a panel's text box looks: the panels differ only in these.
struct GuiTbLook
{
	int _font_id;
	bool _editable_flag;
	int _justification;
	long _font_color;
	char const* _legend_0;
};

// A panel's text box set up empty, w by h, with its frame as its hit box and
// the editor's font of that number when the skin has it.
void gui_tb_setup(JxvGuiHostInterface& gui, pengui::TextBox& tb, GuiTbLook const& look, int w, int h);
