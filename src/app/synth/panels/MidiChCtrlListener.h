#pragma once

#include "synth/panels/MidiChListenerBase.h"

namespace pengui
{
class TextBox;
}

// The MIDI channel spin: its 17 steps of 1/16 are Omni and channels 1 to
// 16. A change by the user sets the channel and names it in the box.
class MidiChCtrlListener : public MidiChListenerBase
{
public:
	// One spin step: one of the 17 values.
	static constexpr double STEP = 1.0 / NBR_CHN;

	MidiChCtrlListener() = default;

	double change_num_val_user(double val, int priority) override;

	void set_tb_ptr(pengui::TextBox* tb_ptr) { _tb_ptr = tb_ptr; }
	void update_display(int chn);

	// The channel of a spin value: the nearest step, halves upwards.
	static int conv_val_to_chn(double val);

private:
	pengui::TextBox* _tb_ptr = nullptr;
};
