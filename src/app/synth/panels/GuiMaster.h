#pragma once

#include "synth/panels/GuiMasterCommon.h"
#include "synth/panels/GuiPart.h"

#include <cstdint>

// The first edition's master panel: polyphony on a knob, its controls in the
// left column and the top-right strip of the window layout. Main thread.
class GuiMaster : public GuiPart, public GuiMasterCommon<pengui::Knob>
{
public:
	static constexpr std::int32_t POLYPHONY_CTRL_X = 39;
	static constexpr std::int32_t POLYPHONY_CTRL_Y = 86;
	static constexpr std::int32_t MASTER_VOL_CTRL_X = 55;
	static constexpr std::int32_t MASTER_VOL_CTRL_Y = 370;
	static constexpr std::int32_t PANIC_CTRL_X = 100;
	static constexpr std::int32_t PANIC_CTRL_Y = 117;
	static constexpr std::int32_t CHANNEL_CTRL_X = 81;
	static constexpr std::int32_t CHANNEL_CTRL_Y = 129;
	static constexpr std::int32_t POLYPHONY_TB_X = 32;
	static constexpr std::int32_t POLYPHONY_TB_Y = 58;
	static constexpr std::int32_t POLYPHONY_TB_W = 16;
	static constexpr std::int32_t POLYPHONY_TB_H = 12;
	static constexpr std::int32_t CHANNEL_TB_X = 45;
	static constexpr std::int32_t CHANNEL_TB_Y = 133;
	static constexpr std::int32_t CHANNEL_TB_W = 32;
	static constexpr std::int32_t CHANNEL_TB_H = 12;
	static constexpr std::int32_t VU_METER_L_CTRL_X = 51;
	static constexpr std::int32_t VU_METER_L_CTRL_Y = 245;
	static constexpr std::int32_t VU_METER_R_CTRL_X = 61;
	static constexpr std::int32_t VU_METER_R_CTRL_Y = 313;
	static constexpr std::int32_t CLIP_LED_CTRL_X = 56;
	static constexpr std::int32_t CLIP_LED_CTRL_Y = 252;

	static constexpr std::uint32_t TB_TEXT_COLOR = 0x3E3E3E;

	GuiMaster() = default;

	// Throws std::bad_cast when the editor's DSP part is not the
	// synthesizer's.
	int init(JxvGuiHostInterface& gui);
	// After the window layout's build.
	int build();
	void init_tb(pengui::TextBox& box, int w, int h);
	void restore() {}

	pengui::Knob& use_poly_knob() { return _poly_ctrl; }
};
