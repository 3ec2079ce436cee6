#pragma once

#include "synth/panels/GuiPart.h"
#include "synth/editor/GuiPresetsCtrls.h"

#include <cstdint>

// A complete set of the preset pane's controls, connected to the editor
// preset manager's pane manager. The first edition places none of them:
// its keyboard panel owns and places its own preset controls; the second
// edition builds its own panel.
class GuiPresets : public GuiPart, public GuiPresetsCtrls
{
public:
	static constexpr std::int32_t NAME_TB_TEXT_COLOR = 0x3E3E3E;

	GuiPresets() = default;
	~GuiPresets() override = default;

	// n + 1 buttons for n presets: the slots, then All.
	int init(JxvGuiHostInterface& gui);
	int build();
	void build_pst_pb(int first, int nbr, int x, int y, int step);
	void restore();
	// The skin of the current program's name box.
	void init_tb_preset_name(pengui::TextBox& tb);
};
