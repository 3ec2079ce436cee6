#pragma once

#include "synth/panels/GuiPart.h"

#include "pengui/PushButton.h"

// The editor's copy and paste buttons. They are skinned and placed but put
// into no control group, so this edition's window does not show them.
class GuiEdit : public GuiPart
{
public:
	static constexpr int COPY_CTRL_X = 378;
	static constexpr int COPY_CTRL_Y = 10;
	static constexpr int PASTE_CTRL_X = 410;
	static constexpr int PASTE_CTRL_Y = 0;

	GuiEdit() = default;

	int init(JxvGuiHostInterface& gui);
	int build();
	void restore() {}

	pengui::PushButton& use_copy_button() { return _copy_button; }
	pengui::PushButton& use_paste_button() { return _paste_button; }

private:
	pengui::PushButton _copy_button;
	pengui::PushButton _paste_button;
};
