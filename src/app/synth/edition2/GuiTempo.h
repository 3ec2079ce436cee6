#pragma once

#include "synth/editor/GuiTempoCtrls.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace pengui
{
class CtrlGroupItem;
}

namespace edition2
{

// The tempo panel, in the top band beside the setup button.
class GuiTempo : public GuiPart, public GuiTempoCtrls
{
public:
	static constexpr std::int32_t VAL_CTRL_X = 403;
	static constexpr std::int32_t VAL_CTRL_Y = 25;
	static constexpr std::int32_t VAL_DISP_X = 322;
	static constexpr std::int32_t VAL_DISP_Y = 22;
	static constexpr std::int32_t VAL_DISP_W = 50;
	static constexpr std::int32_t VAL_DISP_H = 10;
	static constexpr std::int32_t VAL_COLOR = 0x101808;

	GuiTempo() = default;

	int init(JxvGuiHostInterface& gui);
	// After the window layout's build.
	int build();
	void restore() {}
	// Shows or hides the spin as the host supplies the tempo or not; touches
	// the window only when that changes. Nothing before init.
	void check_tempo_ctrl();

private:
	pengui::CtrlGroupItem& use_group() const;
};

} // namespace edition2
