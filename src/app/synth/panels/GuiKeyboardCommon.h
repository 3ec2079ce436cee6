#pragma once

#include "synth/panels/KbdToggleListener.h"
#include "synth/panels/PitchWheelSpringListener.h"
#include "synth/panels/VarnixModeAdtListener.h"
#include "synth/panels/VarnixOffsetAdtListener.h"

#include "mppi/midi/ListenerKeyboard.h"
#include "mppi/midi/ListenerModWheel.h"
#include "mppi/midi/ListenerPitchBendRange.h"
#include "mppi/midi/ListenerPitchWheel.h"
#include "mppi/midi/MidiGuiKeyboardMgr.h"
#include "pengui/Fader.h"
#include "pengui/FlipFlop.h"
#include "pengui/PianoKeyboard.h"
#include "pengui/Switch.h"

class GuiKeyboardInterface;
class JxvGuiHostInterface;

namespace mppi
{
class MidiReceiverInterface;
}

namespace pengui
{
class Knob;
class Rect;
}

// What the keyboard panels of both editions hold and bind alike: the keys,
// wheels, bend-range switch and hold button played through the on-screen
// keyboard manager, and the two listeners that follow the Varnix panel's
// mode and key-offset knobs. The panel gives its GuiKeyboardInterface, which
// the hold button and the followers drive. Main thread.
class GuiKeyboardCommon
{
public:
	explicit GuiKeyboardCommon(GuiKeyboardInterface& kbd) : _hold_listener(kbd), _kbd(kbd) {}
	GuiKeyboardCommon(GuiKeyboardCommon const&) = delete;
	GuiKeyboardCommon& operator=(GuiKeyboardCommon const&) = delete;
	virtual ~GuiKeyboardCommon() = default;

	mppi::MidiGuiKeyboardMgr& use_kbd_mgr() { return _kbd_mgr; }
	pengui::PianoKeyboard& use_piano() { return _piano; }
	pengui::Switch& use_range_switch() { return _range_switch; }
	pengui::Fader& use_pitch_wheel() { return _pitch_wheel; }
	pengui::Fader& use_mod_wheel() { return _mod_wheel; }
	pengui::FlipFlop& use_hold_button() { return _hold_button; }

protected:
	// The manager plays into receiver and shows on the keys and wheels; each
	// control gets its listener; keys_box is the keys' hit area. The editor
	// hands the manager to the DSP part while its window is open.
	void bind_controls(JxvGuiHostInterface& gui, mppi::MidiReceiverInterface& receiver, pengui::Rect const& keys_box);
	// Every value the knobs take, from the user or the parameters, reaches
	// the panel from now on.
	void attach_varnix_followers(JxvGuiHostInterface& gui, pengui::Knob& mode_knob, pengui::Knob& offset_knob);
	// Off releases every key the user left held.
	void set_keys_toggle_mode(bool on_flag);
	// The knobs may outlive the panel.
	void detach_varnix_followers();
	// Two frames, "pb_<pic_nbr>_0" released and "pb_<pic_nbr>_1" pressed.
	void skin_key_type(JxvGuiHostInterface& gui, int type, int pic_nbr, pengui::Rect const& hit_box,
	                   pengui::Rect const& velocity_box);

	mppi::MidiGuiKeyboardMgr _kbd_mgr;
	pengui::PianoKeyboard _piano;
	mppi::ListenerKeyboard _piano_listener;
	VarnixModeAdtListener _mode_listener;
	VarnixOffsetAdtListener _offset_listener;
	pengui::Switch _range_switch;
	mppi::ListenerPitchBendRange _range_listener { _kbd_mgr };
	pengui::Fader _pitch_wheel;
	mppi::ListenerPitchWheel _pitch_listener { _kbd_mgr };
	PitchWheelSpringListener _pitch_spring;
	pengui::Fader _mod_wheel;
	mppi::ListenerModWheel _mod_listener { _kbd_mgr };
	pengui::FlipFlop _hold_button;
	KbdToggleListener _hold_listener;

private:
	GuiKeyboardInterface& _kbd;
};
