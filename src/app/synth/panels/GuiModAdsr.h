/*
 * Supplies the positions, frames, colours and knob skin with which GuiModAdsrTpl sets up this
 * edition's envelope controls. The template reads the constants by name and reaches skin_knob
 * through a static cast, so a missing name fails at compile time.
 */
#pragma once

#include "synth/panels/GuiModAdsrTpl.h"
#include "synth/panels/GuiPart.h"

#include <cstdint>

// Styles and places the envelope controls and readout boxes that the
// editor makes for every modulated parameter. Owns none of them; every
// set-up needs init first.
class GuiModAdsr : public GuiModAdsrTpl<GuiModAdsr, GuiPart>
{
public:
	// Control positions, passed to set_rel_coord after the knob is skinned.
	static constexpr std::int32_t ADSR_AMT_CTRL_X = 489;
	static constexpr std::int32_t ADSR_AMT_CTRL_Y = 40;
	static constexpr std::int32_t ADSR_ATK_CTRL_X = 384;
	static constexpr std::int32_t ADSR_ATK_CTRL_Y = 81;
	static constexpr std::int32_t ADSR_DCY_CTRL_X = 416;
	static constexpr std::int32_t ADSR_DCY_CTRL_Y = 77;
	static constexpr std::int32_t ADSR_SUS_TIME_CTRL_X = 455;
	static constexpr std::int32_t ADSR_SUS_TIME_CTRL_Y = 42;
	static constexpr std::int32_t ADSR_SUS_LVL_CTRL_X = 450;
	static constexpr std::int32_t ADSR_SUS_LVL_CTRL_Y = 74;
	static constexpr std::int32_t ADSR_RLS_CTRL_X = 484;
	static constexpr std::int32_t ADSR_RLS_CTRL_Y = 72;
	static constexpr std::int32_t ADSR_VELO_CTRL_X = 353;
	static constexpr std::int32_t ADSR_VELO_CTRL_Y = 87;
	// The three boxes form two rows: the name spans y 73 to 83, with value and unit from 84. The
	// value ends at x 300, just before the unit at 301; unit and name both end at 327, so their
	// right-justified texts line up.
	static constexpr std::int32_t ADSR_NAME_TB_X = 296;
	static constexpr std::int32_t ADSR_NAME_TB_Y = 73;
	static constexpr std::int32_t ADSR_NAME_TB_W = 31;
	static constexpr std::int32_t ADSR_NAME_TB_H = 10;
	static constexpr std::int32_t ADSR_VAL_TB_X = 257;
	static constexpr std::int32_t ADSR_VAL_TB_Y = 84;
	static constexpr std::int32_t ADSR_VAL_TB_W = 43;
	static constexpr std::int32_t ADSR_VAL_TB_H = 10;
	static constexpr std::int32_t ADSR_UNIT_TB_X = 301;
	static constexpr std::int32_t ADSR_UNIT_TB_Y = 84;
	static constexpr std::int32_t ADSR_UNIT_TB_W = 26;
	static constexpr std::int32_t ADSR_UNIT_TB_H = 10;
	static constexpr std::int32_t TEXT_COLOR_NAME = 0xAF623C;
	// Shared by the value and unit boxes.
	static constexpr std::int32_t TEXT_COLOR_VAL = 0xCE784C;
	static constexpr auto ADSR_NAME_TB_JUST = pengui::TextFrame::Justification_RIGHT;
	static constexpr auto ADSR_VAL_TB_JUST = pengui::TextFrame::Justification_RIGHT;
	static constexpr auto ADSR_UNIT_TB_JUST = pengui::TextFrame::Justification_RIGHT;

	GuiModAdsr() = default;

private:
	// Lets the base call the private skin_knob.
	friend class GuiModAdsrTpl<GuiModAdsr, GuiPart>;
	void skin_knob(pengui::Knob& ctrl);
};
