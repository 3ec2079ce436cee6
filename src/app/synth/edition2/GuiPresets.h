#pragma once

#include "synth/editor/GuiPresetsCtrls.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace edition2
{

// The preset pane: one button per preset laid out as an octave of a piano
// keyboard, the All button, the store toggle, the current program's name and
// the preset menu, connected to the editor preset manager's pane manager.
// The scope toggle and the morph-time knob and box are connected but placed
// nowhere, so they stay invisible.
class GuiPresets : public GuiPart, public GuiPresetsCtrls
{
public:
	static constexpr std::int32_t NAME_TB_TEXT_COLOR = 0x101808;

	GuiPresets() = default;
	~GuiPresets() override = default;

	// n + 1 buttons for n presets: the slots, then All.
	int init(JxvGuiHostInterface& gui);
	int build();
	// Skins preset button `button` and places it in column `column` of a row.
	void build_pst_pb(int button, int base_x, int step_x, int y, int column);
	void restore() {}
	// The skin of the current program's name box; the build places it.
	void init_tb_preset_name(pengui::TextBox& tb);

private:
	void build_row(int const button_arr [], int nbr, int base_x, int y);
};

} // namespace edition2
