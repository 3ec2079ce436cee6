/*
 * Supplies the table of places, sizes and colours, and the two skins, that GuiLfoTpl works from.
 * The template casts itself to GuiLfo, calls the matching skin, then sets the position from the
 * constants, all without virtual calls. The class adds no state of its own.
 */
#pragma once

#include "synth/panels/GuiLfoTpl.h"
#include "synth/panels/GuiPart.h"

#include <cstdint>

// Styles and places the LFO controls and readout boxes that the editor
// makes for every modulated parameter. Owns none of them; every set-up
// needs init first (fonts and skins come through the editor).
class GuiLfo : public GuiLfoTpl<GuiLfo, GuiPart>
{
public:
	// The template reads these constants by name, so renaming one breaks the set-up that uses it.
	static constexpr std::int32_t TYPE_CTRL_X = 27;
	static constexpr std::int32_t TYPE_CTRL_Y = 54;
	static constexpr std::int32_t AMP_CTRL_X = 47;
	static constexpr std::int32_t AMP_CTRL_Y = 48;
	static constexpr std::int32_t PER_CTRL_X = 75;
	static constexpr std::int32_t PER_CTRL_Y = 42;
	static constexpr std::int32_t RESYNC_CTRL_X = 103;
	static constexpr std::int32_t RESYNC_CTRL_Y = 37;
	static constexpr std::int32_t SH_CTRL_X = 131;
	static constexpr std::int32_t SH_CTRL_Y = 33;
	static constexpr std::int32_t SMOOTH_CTRL_X = 159;
	static constexpr std::int32_t SMOOTH_CTRL_Y = 30;
	static constexpr std::int32_t NAME_TB_X = 244;
	static constexpr std::int32_t NAME_TB_Y = 51;
	static constexpr std::int32_t NAME_TB_W = 44;
	static constexpr std::int32_t NAME_TB_H = 10;
	static constexpr std::int32_t VAL_TB_X = 244;
	static constexpr std::int32_t VAL_TB_Y = 62;
	static constexpr std::int32_t VAL_TB_W = 70;
	static constexpr std::int32_t VAL_TB_H = 10;
	// The unit box spans 283 to 310, within the value box's 244 to 314 on the same row.
	static constexpr std::int32_t UNIT_TB_X = 283;
	static constexpr std::int32_t UNIT_TB_Y = 62;
	static constexpr std::int32_t UNIT_TB_W = 27;
	static constexpr std::int32_t UNIT_TB_H = 10;
	static constexpr std::int32_t TEXT_COLOR_NAME = 0xAF623C;
	// Colours both the value and the unit box.
	static constexpr std::int32_t TEXT_COLOR_VAL = 0xCE784C;
	static constexpr auto NAME_TB_JUST = pengui::TextFrame::Justification_LEFT;
	static constexpr auto VAL_TB_JUST = pengui::TextFrame::Justification_LEFT;
	static constexpr auto UNIT_TB_JUST = pengui::TextFrame::Justification_LEFT;

	GuiLfo() = default;

private:
	// Lets the template call the private skins.
	friend class GuiLfoTpl<GuiLfo, GuiPart>;
	void skin_knob(pengui::Knob& ctrl);
	void skin_switch(pengui::Switch& ctrl);
};
