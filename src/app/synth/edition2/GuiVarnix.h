#pragma once

#include "synth/editor/GuiVarnixCommon.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace edition2
{

// The Varnix panel in the right column: the mode, offset and morph-time
// knobs with all four of their boxes shown, bound as in the first edition.
// The keyboard panel follows the mode and offset knobs.
class GuiVarnix : public GuiPart, public GuiVarnixCommon
{
public:
	static constexpr std::int32_t TYPE_CTRL_X = 69;
	static constexpr std::int32_t TYPE_CTRL_Y = 149;
	static constexpr std::int32_t OFFSET_CTRL_X = 32;
	static constexpr std::int32_t OFFSET_CTRL_Y = 236;
	static constexpr std::int32_t TIME_CTRL_X = 97;
	static constexpr std::int32_t TIME_CTRL_Y = 236;
	static constexpr std::int32_t TYPE_TB_X = 5;
	static constexpr std::int32_t TYPE_TB_Y = 201;
	static constexpr std::int32_t TYPE_TB_W = 122;
	static constexpr std::int32_t TYPE_TB_H = 12;
	static constexpr std::int32_t OFFSET_TB_X = 17;
	static constexpr std::int32_t OFFSET_TB_Y = 253;
	static constexpr std::int32_t OFFSET_TB_W = 30;
	static constexpr std::int32_t OFFSET_TB_H = 12;
	static constexpr std::int32_t TIME_TB_X = 61;
	static constexpr std::int32_t TIME_TB_Y = 253;
	static constexpr std::int32_t TIME_TB_W = 41;
	static constexpr std::int32_t TIME_TB_H = 12;
	static constexpr std::int32_t TIME_UNIT_TB_X = 102;
	static constexpr std::int32_t TIME_UNIT_TB_Y = 253;
	static constexpr std::int32_t TIME_UNIT_TB_W = 25;
	static constexpr std::int32_t TIME_UNIT_TB_H = 12;
	static constexpr std::int32_t TB_TEXT_COLOR = 0x101808;

	GuiVarnix() = default;
	~GuiVarnix() override = default;

	// Throws std::bad_cast when the editor's DSP part is not the synthesizer's.
	int init(JxvGuiHostInterface& gui);
	// After the keyboard panel's build, whose followers then see the first
	// display.
	int build();
	void restore() {}
};

} // namespace edition2
