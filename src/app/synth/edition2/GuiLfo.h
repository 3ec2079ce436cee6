#pragma once

#include "synth/panels/GuiLfoTpl.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace edition2
{

// The LFO sub-panel of this edition: its readout on one row over a row of
// small knobs, the amount knob below; every text in the readout colour.
class GuiLfo : public GuiLfoTpl<GuiLfo, GuiPart>
{
public:
	static constexpr std::int32_t TYPE_CTRL_X = 110;
	static constexpr std::int32_t TYPE_CTRL_Y = 70;
	static constexpr std::int32_t AMP_CTRL_X = 14;
	static constexpr std::int32_t AMP_CTRL_Y = 103;
	static constexpr std::int32_t PER_CTRL_X = 27;
	static constexpr std::int32_t PER_CTRL_Y = 77;
	static constexpr std::int32_t RESYNC_CTRL_X = 51;
	static constexpr std::int32_t RESYNC_CTRL_Y = 77;
	static constexpr std::int32_t SH_CTRL_X = 75;
	static constexpr std::int32_t SH_CTRL_Y = 77;
	static constexpr std::int32_t SMOOTH_CTRL_X = 99;
	static constexpr std::int32_t SMOOTH_CTRL_Y = 77;
	static constexpr std::int32_t NAME_TB_X = 16;
	static constexpr std::int32_t NAME_TB_Y = 53;
	static constexpr std::int32_t NAME_TB_W = 37;
	static constexpr std::int32_t NAME_TB_H = 12;
	static constexpr std::int32_t VAL_TB_X = 38;
	static constexpr std::int32_t VAL_TB_Y = 53;
	static constexpr std::int32_t VAL_TB_W = 65;
	static constexpr std::int32_t VAL_TB_H = 12;
	static constexpr std::int32_t UNIT_TB_X = 107;
	static constexpr std::int32_t UNIT_TB_Y = 53;
	static constexpr std::int32_t UNIT_TB_W = 27;
	static constexpr std::int32_t UNIT_TB_H = 12;
	static constexpr std::int32_t TEXT_COLOR_NAME = 0xFFDC38;
	static constexpr std::int32_t TEXT_COLOR_VAL = 0xFFDC38;
	// Name and value share a row and overlap: short texts stay apart.
	static constexpr auto NAME_TB_JUST = pengui::TextFrame::Justification_LEFT;
	static constexpr auto VAL_TB_JUST = pengui::TextFrame::Justification_RIGHT;
	static constexpr auto UNIT_TB_JUST = pengui::TextFrame::Justification_RIGHT;

	GuiLfo() = default;

private:
	friend class GuiLfoTpl<GuiLfo, GuiPart>;
	void skin_knob(pengui::Knob& ctrl);
	void skin_switch(pengui::Switch& ctrl);
};

} // namespace edition2
