#pragma once

#include "mppi/hidden/HPListenerBase.h"

namespace pengui
{
class TextBox;
}

// The polyphony knob, on hidden parameter 0: every change, by the user or
// from the DSP side, also prints the voice count into the polyphony box.
class PolyCtrlListener : public mppi::HPListenerBase
{
public:
	// "32" and the terminator.
	static constexpr long TXT_LEN = 4;

	PolyCtrlListener() = default;

	double change_num_val(double val, int priority) override;

	void set_display_ptr(pengui::TextBox* tb_ptr) { _display_ptr = tb_ptr; }
	void update_text(double val);

private:
	pengui::TextBox* _display_ptr = nullptr;
};
