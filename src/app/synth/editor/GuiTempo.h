#pragma once

#include "synth/panels/GuiPart.h"
#include "synth/editor/GuiTempoCtrls.h"

#include <cstdint>

// The first edition's tempo panel, in the left column under the setup
// button.
class GuiTempo : public GuiPart, public GuiTempoCtrls
{
public:
	static constexpr std::int32_t VAL_CTRL_X = 87;
	static constexpr std::int32_t VAL_CTRL_Y = 443;
	static constexpr std::int32_t VAL_DISP_X = 42;
	static constexpr std::int32_t VAL_DISP_Y = 439;
	static constexpr std::int32_t VAL_DISP_W = 35;
	static constexpr std::int32_t VAL_DISP_H = 15;
	static constexpr std::int32_t VAL_DISP_BB_LEFT = 0;
	static constexpr std::int32_t VAL_DISP_BB_TOP = 0;
	static constexpr std::int32_t VAL_DISP_BB_RIGHT = 35;
	static constexpr std::int32_t VAL_DISP_BB_BOT = 15;
	static constexpr std::int32_t VAL_COLOR = 0x898A80;

	GuiTempo() = default;

	int init(JxvGuiHostInterface& gui);
	// After the window layout's build.
	int build();
	// Shows or hides the spin as the host supplies the tempo or not; touches
	// the window only when that changes.
	void check_tempo_ctrl();
};
