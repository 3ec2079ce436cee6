#pragma once

#include "synth/panels/GuiMasterCommon.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace edition2
{

// The master panel of the smaller window: polyphony on a spin, bound as in
// the first edition. The volume, needles and clip LED go into the right part
// of the top band, the numeric controls (polyphony, channel, their boxes,
// panic) into the top of the right column. Main thread.
class GuiMaster : public GuiPart, public GuiMasterCommon<pengui::Spin>
{
public:
	static constexpr std::int32_t POLYPHONY_CTRL_X = 61;
	static constexpr std::int32_t POLYPHONY_CTRL_Y = 52;
	static constexpr std::int32_t POLYPHONY_TB_X = 11;
	static constexpr std::int32_t POLYPHONY_TB_Y = 50;
	static constexpr std::int32_t POLYPHONY_TB_W = 35;
	static constexpr std::int32_t POLYPHONY_TB_H = 10;
	static constexpr std::int32_t MASTER_VOL_CTRL_X = 21;
	static constexpr std::int32_t MASTER_VOL_CTRL_Y = 26;
	static constexpr std::int32_t PANIC_CTRL_X = 85;
	static constexpr std::int32_t PANIC_CTRL_Y = 31;
	static constexpr std::int32_t CHANNEL_CTRL_X = 61;
	static constexpr std::int32_t CHANNEL_CTRL_Y = 24;
	static constexpr std::int32_t CHANNEL_TB_X = 11;
	static constexpr std::int32_t CHANNEL_TB_Y = 22;
	static constexpr std::int32_t CHANNEL_TB_W = 35;
	static constexpr std::int32_t CHANNEL_TB_H = 10;
	static constexpr std::int32_t VU_METER_L_CTRL_X = 76;
	static constexpr std::int32_t VU_METER_L_CTRL_Y = 75;
	static constexpr std::int32_t VU_METER_R_CTRL_X = 156;
	static constexpr std::int32_t VU_METER_R_CTRL_Y = 75;
	static constexpr std::int32_t CLIP_LED_CTRL_X = 116;
	static constexpr std::int32_t CLIP_LED_CTRL_Y = 40;

	// Quick steps of the polyphony spin, a little less than one voice of
	// the 31 steps between 1 and 32.
	static constexpr double POLYPHONY_STEP = 0.03125;
	static constexpr std::uint32_t TB_TEXT_COLOR = 0x101808;

	GuiMaster() = default;

	// Throws std::bad_cast when the editor's DSP part is not the
	// synthesizer's.
	int init(JxvGuiHostInterface& gui);
	// After the window layout's build.
	int build();
	void init_tb(pengui::TextBox& box, int w, int h);
	void restore() {}

	pengui::Spin& use_poly_spin() { return _poly_ctrl; }
};

} // namespace edition2
