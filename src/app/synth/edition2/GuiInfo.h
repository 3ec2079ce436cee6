#pragma once

#include "synth/editor/GuiInfoCtrls.h"
#include "synth/edition2/GuiPart.h"
#include "synth/edition2/WebSiteJump.h"

#include <cstdint>

namespace edition2
{

// The info and setup panel, in the top band.
class GuiInfo : public GuiPart, public GuiInfoCtrls
{
public:
	static constexpr std::int32_t SETUP_X = 275;
	static constexpr std::int32_t SETUP_Y = 19;

	GuiInfo() = default;
	~GuiInfo() override = default;

	// Throws std::bad_cast when the DSP or background part is not the
	// synthesizer's.
	int init(JxvGuiHostInterface& gui);
	// After the window layout and the tempo panel.
	int build();
	// Once every panel is built. 0, or the setup manager's error and no entry
	// added; -1 before init.
	int post_build();

	WebSiteJump& use_web_jump() { return _web_jump; }

private:
	WebSiteJump _web_jump;
};

} // namespace edition2
