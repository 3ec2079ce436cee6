#pragma once

#include "synth/panels/GuiPart.h"
#include "synth/editor/GuiVarnixCommon.h"

#include <cstdint>

// The first edition's Varnix panel: the mode, offset and morph-time knobs in
// the panel group, with the morph time's value and unit boxes; the mode and
// offset boxes are kept up to date but not shown. The keyboard panel follows
// the mode and offset knobs.
class GuiVarnix : public GuiPart, public GuiVarnixCommon
{
public:
	static constexpr std::int32_t TYPE_CTRL_X = 759;
	static constexpr std::int32_t TYPE_CTRL_Y = 84;
	static constexpr std::int32_t OFFSET_CTRL_X = 764;
	static constexpr std::int32_t OFFSET_CTRL_Y = 34;
	static constexpr std::int32_t TIME_CTRL_X = 813;
	static constexpr std::int32_t TIME_CTRL_Y = 95;
	static constexpr std::int32_t TYPE_TB_X = 604;
	static constexpr std::int32_t TYPE_TB_Y = 116;
	static constexpr std::int32_t TYPE_TB_W = 120;
	static constexpr std::int32_t TYPE_TB_H = 12;
	static constexpr std::int32_t OFFSET_TB_X = 0;
	static constexpr std::int32_t OFFSET_TB_Y = 0;
	static constexpr std::int32_t OFFSET_TB_W = 1;
	static constexpr std::int32_t OFFSET_TB_H = 1;
	static constexpr std::int32_t TIME_TB_X = 783;
	static constexpr std::int32_t TIME_TB_Y = 125;
	static constexpr std::int32_t TIME_TB_W = 34;
	static constexpr std::int32_t TIME_TB_H = 17;
	static constexpr std::int32_t TIME_UNIT_TB_X = 820;
	static constexpr std::int32_t TIME_UNIT_TB_Y = 125;
	static constexpr std::int32_t TIME_UNIT_TB_W = 25;
	static constexpr std::int32_t TIME_UNIT_TB_H = 17;

	GuiVarnix() = default;
	~GuiVarnix() override = default;

	// Throws std::bad_cast when the editor's DSP part is not the synthesizer's.
	int init(JxvGuiHostInterface& gui);
	// After the window layout's build.
	int build();
	void restore() {}
};
