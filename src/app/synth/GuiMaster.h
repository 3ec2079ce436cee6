#pragma once

#include "synth/GuiPart.h"
#include "synth/MidiChCtrlListener.h"
#include "synth/MidiChTbListener.h"
#include "synth/MidiPanicListener.h"
#include "synth/PolyCtrlListener.h"
#include "synth/PolyTbListener.h"
#include "synth/VuMeterMainListener.h"

#include "mppi/HPListenerBase.h"
#include "mppi/ListenerClipLed.h"
#include "pengui/Diode.h"
#include "pengui/Knob.h"
#include "pengui/PushButton.h"
#include "pengui/Spin.h"
#include "pengui/TextBox.h"
#include "pengui/VuMeterNeedle.h"

#include <cstdint>

// The master panel: polyphony (knob and box on hidden parameter 0), master
// volume (knob on hidden parameter 1), the MIDI receive channel (spin and
// box), the panic button, the output needles and the clip LED. Its controls
// go into the left column and the top-right strip of the window layout.
// Main thread.
class GuiMaster : public GuiPart
{
public:
	static constexpr std::int32_t POLYPHONY_CTRL_X = 39;
	static constexpr std::int32_t POLYPHONY_CTRL_Y = 86;
	static constexpr std::int32_t MASTER_VOL_CTRL_X = 55;
	static constexpr std::int32_t MASTER_VOL_CTRL_Y = 370;
	static constexpr std::int32_t PANIC_CTRL_X = 100;
	static constexpr std::int32_t PANIC_CTRL_Y = 117;
	static constexpr std::int32_t CHANNEL_CTRL_X = 81;
	static constexpr std::int32_t CHANNEL_CTRL_Y = 129;
	static constexpr std::int32_t POLYPHONY_TB_X = 32;
	static constexpr std::int32_t POLYPHONY_TB_Y = 58;
	static constexpr std::int32_t POLYPHONY_TB_W = 16;
	static constexpr std::int32_t POLYPHONY_TB_H = 12;
	static constexpr std::int32_t CHANNEL_TB_X = 45;
	static constexpr std::int32_t CHANNEL_TB_Y = 133;
	static constexpr std::int32_t CHANNEL_TB_W = 32;
	static constexpr std::int32_t CHANNEL_TB_H = 12;
	static constexpr std::int32_t VU_METER_L_CTRL_X = 51;
	static constexpr std::int32_t VU_METER_L_CTRL_Y = 245;
	static constexpr std::int32_t VU_METER_R_CTRL_X = 61;
	static constexpr std::int32_t VU_METER_R_CTRL_Y = 313;
	static constexpr std::int32_t CLIP_LED_CTRL_X = 56;
	static constexpr std::int32_t CLIP_LED_CTRL_Y = 252;

	static constexpr int HIDDEN_POLYPHONY = 0;
	static constexpr int HIDDEN_MASTER_VOL = 1;
	static constexpr std::uint32_t TB_TEXT_COLOR = 0x3E3E3E;

	GuiMaster() = default;

	// Throws std::bad_cast when the editor's DSP part is not the
	// synthesizer's.
	int init(JXVarnixGui& gui);
	// After the window layout's build.
	int build();
	void init_tb(pengui::TextBox& box, int w, int h);
	void restore() {}
	// The clip LED runs a timer of its own while shown; it must end while
	// the LED can still reach the window.
	void stop_led_timer() { _clip_led.desactivate_diode(); }

	pengui::Knob& use_poly_knob() { return _poly_knob; }
	pengui::TextBox& use_poly_tb() { return _poly_tb; }
	pengui::PushButton& use_panic_button() { return _panic_button; }
	pengui::Spin& use_chn_spin() { return _chn_spin; }
	pengui::TextBox& use_chn_tb() { return _chn_tb; }
	MidiChTbListener& use_chn_tb_listener() { return _chn_tb_listener; }
	pengui::Knob& use_master_vol_knob() { return _master_vol_knob; }
	pengui::Diode& use_clip_led() { return _clip_led; }
	pengui::VuMeterNeedle& use_needle(int chn) { return (chn == 0) ? _needle_l : _needle_r; }
	VuMeterMainListener& use_needle_listener(int chn) { return (chn == 0) ? _needle_l_listener : _needle_r_listener; }

private:
	pengui::Knob _poly_knob;
	PolyCtrlListener _poly_ctrl_listener;
	pengui::TextBox _poly_tb;
	PolyTbListener _poly_tb_listener;
	pengui::PushButton _panic_button;
	MidiPanicListener _panic_listener;
	pengui::Spin _chn_spin;
	MidiChCtrlListener _chn_ctrl_listener;
	pengui::TextBox _chn_tb;
	MidiChTbListener _chn_tb_listener;
	pengui::Knob _master_vol_knob;
	mppi::HPListenerBase _master_vol_listener;
	pengui::Diode _clip_led;
	mppi::ListenerClipLed _clip_led_listener;
	pengui::VuMeterNeedle _needle_l;
	pengui::VuMeterNeedle _needle_r;
	VuMeterMainListener _needle_l_listener;
	VuMeterMainListener _needle_r_listener;
};
