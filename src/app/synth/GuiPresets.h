#pragma once

#include "GuiPart.h"
#include "GuiPresetsCtrls.h"

#include <cstdint>

// A complete set of the preset pane's controls, connected to the editor
// preset manager's pane manager. The first edition places none of them:
// its keyboard panel owns and places its own preset controls; the second
// edition builds its own panel.
class GuiPresets : public GuiPart, public GuiPresetsCtrls
{
public:
	static constexpr std::int32_t NAME_TB_X = 11;
	static constexpr std::int32_t NAME_TB_Y = 20;
	static constexpr std::int32_t NAME_TB_W = 112;
	static constexpr std::int32_t NAME_TB_H = 10;
	static constexpr std::int32_t NAME_TB_TEXT_COLOR = 0x3E3E3E;
	static constexpr std::int32_t MENU_CTRL_X = 10;
	static constexpr std::int32_t MENU_CTRL_Y = 30;
	static constexpr std::int32_t PST_CTRL_BASE_BTM_X = 8;
	static constexpr std::int32_t PST_CTRL_BASE_BTM_Y = 79;
	static constexpr std::int32_t PST_CTRL_BASE_TOP_L_X = 16;
	static constexpr std::int32_t PST_CTRL_BASE_TOP_R_X = 64;
	static constexpr std::int32_t PST_CTRL_BASE_TOP_Y = 65;
	static constexpr std::int32_t PST_CTRL_X_OFFSET = 16;
	static constexpr std::int32_t MEM_CTRL_X = 63;
	static constexpr std::int32_t MEM_CTRL_Y = 37;
	static constexpr std::int32_t ALL_CTRL_X = 54;
	static constexpr std::int32_t ALL_CTRL_Y = 52;

	GuiPresets() = default;
	~GuiPresets() override = default;

	// n + 1 buttons for n presets: the slots, then All.
	int init(JXVarnixGui& gui);
	int build();
	void build_pst_pb(int first, int nbr, int x, int y, int step);
	void restore();
	// The skin of the current program's name box.
	void init_tb_preset_name(pengui::TextBox& tb);
};
