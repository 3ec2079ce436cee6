#include "synth/editor/GuiPresets.h"

int GuiPresets::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	connect_ctrls(gui);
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
	setup_name_tb(_gui_ptr, tb, NAME_TB_W, NAME_TB_H, long(NAME_TB_TEXT_COLOR));
}
