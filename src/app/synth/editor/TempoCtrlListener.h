#pragma once

#include "synth/panels/GuiPart.h"

#include "mppi/editor/ListenerBase.h"

namespace pengui
{
class TextBox;
}

// Binds the tempo spin to parameter 0: each change of the spin is printed
// into the tempo box and handed to the editor as the new time unit.
class TempoCtrlListener : public mppi::ListenerBase, public GuiPart
{
public:
	TempoCtrlListener() = default;

	void init(JxvGuiHostInterface& gui, pengui::TextBox& text_box);

	double change_num_val(double val, int priority) override;

private:
	pengui::TextBox* _text_box_ptr = nullptr;
};
