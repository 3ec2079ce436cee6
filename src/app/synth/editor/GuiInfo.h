#pragma once

#include "synth/editor/GuiInfoCtrls.h"
#include "synth/panels/GuiPart.h"
#include "synth/editor/WebSiteJump.h"

#include <cstdint>

// The first edition's info and setup panel, at the top of the left column.
class GuiInfo : public GuiPart, public GuiInfoCtrls
{
public:
	static constexpr std::int32_t SETUP_X = 98;
	static constexpr std::int32_t SETUP_Y = 417;

	GuiInfo() = default;
	~GuiInfo() override = default;

	// Throws std::bad_cast when the DSP or background part is not the
	// synthesizer's.
	int init(JxvGuiHostInterface& gui);
	// After the window layout and the tempo panel.
	int build();
	// Once every panel is built. 0, or the setup manager's error and no entry
	// added.
	int post_build();

	WebSiteJump& use_web_jump() { return _web_jump; }

private:
	WebSiteJump _web_jump;
};
