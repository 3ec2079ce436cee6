#pragma once

#include "synth/panels/MidiChCtrlListener.h"
#include "synth/panels/MidiChTbListener.h"
#include "synth/panels/MidiPanicListener.h"
#include "synth/panels/PolyCtrlListener.h"
#include "synth/panels/PolyTbListener.h"
#include "synth/panels/VuMeterMainListener.h"

#include "mppi/hidden/HPListenerBase.h"
#include "mppi/editor/ListenerClipLed.h"
#include "pengui/Diode.h"
#include "pengui/Knob.h"
#include "pengui/PushButton.h"
#include "pengui/Spin.h"
#include "pengui/TextBox.h"
#include "pengui/VuMeterNeedle.h"

#include <cstdint>

class JxvGuiDspInterface;
class JxvGuiHostInterface;

namespace pengui
{
class CtrlGroupItem;
}

// What the master panels of both editions hold and bind alike: polyphony
// (a PolyCtrl and a box on hidden parameter 0), master volume (a knob on
// hidden parameter 1), the MIDI receive channel (spin and box), the panic
// button, the output needles and the clip LED. The editions differ in the
// polyphony control's kind and in the skins and places their builds give.
// Main thread.
template <class PolyCtrl>
class GuiMasterCommon
{
public:
	static constexpr int HIDDEN_POLYPHONY = 0;
	static constexpr int HIDDEN_MASTER_VOL = 1;

	// Where an edition puts each control: position in its group.
	struct Place
	{
		std::int32_t _x;
		std::int32_t _y;
		pengui::CtrlGroupItem* _group_ptr;
	};
	// The edition's layout values; a box's size is its text frame.
	struct Places
	{
		Place _poly;
		Place _master_vol;
		Place _panic;
		Place _chn;
		Place _poly_tb;
		pengui::Coord2D _poly_tb_size;
		Place _chn_tb;
		pengui::Coord2D _chn_tb_size;
		Place _needle_l;
		Place _needle_r;
		Place _clip_led;
		long _tb_color;
	};

	GuiMasterCommon() = default;
	GuiMasterCommon(GuiMasterCommon const&) = delete;
	GuiMasterCommon& operator=(GuiMasterCommon const&) = delete;
	virtual ~GuiMasterCommon() = default;

	// The clip LED runs a timer of its own while shown; it must end while
	// the LED can still reach the window.
	void stop_led_timer() { _clip_led.desactivate_diode(); }

	pengui::TextBox& use_poly_tb() { return _poly_tb; }
	pengui::PushButton& use_panic_button() { return _panic_button; }
	pengui::Spin& use_chn_spin() { return _chn_spin; }
	pengui::TextBox& use_chn_tb() { return _chn_tb; }
	MidiChTbListener& use_chn_tb_listener() { return _chn_tb_listener; }
	pengui::Knob& use_master_vol_knob() { return _master_vol_knob; }
	pengui::Diode& use_clip_led() { return _clip_led; }
	pengui::VuMeterNeedle& use_needle(int chn) { return (chn == 0) ? _needle_l : _needle_r; }
	VuMeterMainListener& use_needle_listener(int chn) { return (chn == 0) ? _needle_l_listener : _needle_r_listener; }

protected:
	// The init of both editions: listeners, hidden parameters, the DSP part.
	// Throws std::bad_cast when the editor's DSP part is not the
	// synthesizer's.
	void bind_ctrls(JxvGuiHostInterface& gui);
	// The build of both editions once the controls have their skins: places
	// them, connects them to their parameters and output channels, and
	// shows the stored polyphony and volume at once.
	void place_ctrls(JxvGuiHostInterface& gui, Places const& places);
	void init_tb(JxvGuiHostInterface& gui, pengui::TextBox& box, int w, int h, long font_color);

	PolyCtrl _poly_ctrl;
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

extern template class GuiMasterCommon<pengui::Knob>;
extern template class GuiMasterCommon<pengui::Spin>;
