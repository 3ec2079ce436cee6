/*
 * Describes the envelope panel as compile-time places, sizes, colours and justifications. The
 * class passes itself to its base template, which can thus read these constants and call
 * skin_knob() without virtual functions.
 */
#pragma once

#include "synth/panels/GuiModAdsrTpl.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace edition2
{

// The envelope sub-panel of this edition, laid out like its LFO one: the
// readout, a row of the four times and the sustain level, then the amount
// and velocity knobs.
class GuiModAdsr : public GuiModAdsrTpl<GuiModAdsr, GuiPart>
{
public:
	static constexpr std::int32_t ADSR_AMT_CTRL_X = 17;
	static constexpr std::int32_t ADSR_AMT_CTRL_Y = 103;
	// The five knobs of this row share y 77 and stand 23 apart: 30, 53, 76, 99 and 122. Keep the
	// step when moving one of them.
	static constexpr std::int32_t ADSR_ATK_CTRL_X = 30;
	static constexpr std::int32_t ADSR_ATK_CTRL_Y = 77;
	static constexpr std::int32_t ADSR_DCY_CTRL_X = 53;
	static constexpr std::int32_t ADSR_DCY_CTRL_Y = 77;
	static constexpr std::int32_t ADSR_SUS_LVL_CTRL_X = 76;
	static constexpr std::int32_t ADSR_SUS_LVL_CTRL_Y = 77;
	static constexpr std::int32_t ADSR_SUS_TIME_CTRL_X = 99;
	static constexpr std::int32_t ADSR_SUS_TIME_CTRL_Y = 77;
	static constexpr std::int32_t ADSR_RLS_CTRL_X = 122;
	static constexpr std::int32_t ADSR_RLS_CTRL_Y = 77;
	static constexpr std::int32_t ADSR_VELO_CTRL_X = 89;
	static constexpr std::int32_t ADSR_VELO_CTRL_Y = 103;
	// The three readout boxes share a row without overlapping: the name spans x 17 to 65, the
	// value 65 to 104 and the unit 108 to 134. Widening the name box means moving the value box
	// too.
	static constexpr std::int32_t ADSR_NAME_TB_X = 17;
	static constexpr std::int32_t ADSR_NAME_TB_Y = 53;
	static constexpr std::int32_t ADSR_NAME_TB_W = 48;
	static constexpr std::int32_t ADSR_NAME_TB_H = 12;
	static constexpr std::int32_t ADSR_VAL_TB_X = 65;
	static constexpr std::int32_t ADSR_VAL_TB_Y = 53;
	static constexpr std::int32_t ADSR_VAL_TB_W = 39;
	static constexpr std::int32_t ADSR_VAL_TB_H = 12;
	static constexpr std::int32_t ADSR_UNIT_TB_X = 108;
	static constexpr std::int32_t ADSR_UNIT_TB_Y = 53;
	static constexpr std::int32_t ADSR_UNIT_TB_W = 26;
	static constexpr std::int32_t ADSR_UNIT_TB_H = 12;
	static constexpr std::int32_t TEXT_COLOR_NAME = 0xFFDC38;
	static constexpr std::int32_t TEXT_COLOR_VAL = 0xFFDC38;
	static constexpr auto ADSR_NAME_TB_JUST = pengui::TextFrame::Justification_LEFT;
	// Right-justified, so the value's end stays by the unit box whatever its length.
	static constexpr auto ADSR_VAL_TB_JUST = pengui::TextFrame::Justification_RIGHT;
	static constexpr auto ADSR_UNIT_TB_JUST = pengui::TextFrame::Justification_RIGHT;

	GuiModAdsr() = default;

private:
	// Lets the base template reach the private skin_knob().
	friend class GuiModAdsrTpl<GuiModAdsr, GuiPart>;
	void skin_knob(pengui::Knob& ctrl);
};

} // namespace edition2
