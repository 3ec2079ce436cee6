#pragma once

#include "synth/panels/GuiPart.h"

#include "pengui/DefaultEventListener.h"

namespace pengui
{
class Spin;
class TextBox;
}

// Takes a tempo typed into the tempo box to the spin. A number out of range
// is clamped by the parameter; a text that is no number brings the current
// tempo back.
class TempoTextBoxListener : public pengui::DefaultEventListener, public GuiPart
{
public:
	// The text box's event for a validated text.
	static constexpr long EVENT_TEXT_ENTERED = 2;
	static constexpr int PRIORITY_IMPOSED = 200;

	TempoTextBoxListener() = default;

	// The box's event carries no text: the listener reads its box.
	void init(JxvGuiHostInterface& gui, pengui::Spin& spin, pengui::TextBox& text_box);

	void send_custom_event(long code, void* data_ptr) override;

private:
	pengui::Spin* _spin_ptr = nullptr;
	pengui::TextBox* _text_box_ptr = nullptr;
};
