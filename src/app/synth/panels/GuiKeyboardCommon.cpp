/*
 * Connects the keyboard panel's piano, wheels and buttons to their listeners and to the keyboard
 * manager, which is given the MIDI receiver. bind_controls sets the manager up and then hands it
 * to the editor. The Varnix followers are extra listeners on two knobs passed in, and detaching
 * makes them restore themselves. skin_key_type equips one key type at a time.
 */
#include "synth/panels/GuiKeyboardCommon.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvHPGuiMgr.h"

#include "pengui/BoundingBoxDefaultChecker.h"
#include "pengui/KeyVelocityDefaultMapper.h"
#include "pengui/Knob.h"

#include <cstdio>

void GuiKeyboardCommon::bind_controls(JxvGuiHostInterface& gui, mppi::MidiReceiverInterface& receiver,
                                      pengui::Rect const& keys_box)
{
	_kbd_mgr.set_midi_receiver_interface(receiver);
	// The editor may have no host; the manager is then left without one and the rest is still
	// bound.
	if (mppi::HostGuiInterface* const host_ptr = gui.get_host())
	{
		_kbd_mgr.set_host(*host_ptr);
	}
	_kbd_mgr.set_controls(_piano, _pitch_wheel, _mod_wheel);

	_piano_listener.set_gui_kbd_mgr(_kbd_mgr);
	_piano.set_listener(&_piano_listener);
	_piano.set_box(keys_box);

	_hold_button.set_listener(&_hold_listener);
	_mod_wheel.set_listener(&_mod_listener);
	_pitch_wheel.set_listener(&_pitch_listener);
	// Appended next to the pitch listener, so the wheel serves both.
	_pitch_wheel.push_back_listener(&_pitch_spring);
	_range_switch.set_listener(&_range_listener);
	gui.set_kbd_mgr(&_kbd_mgr);
}

void GuiKeyboardCommon::attach_varnix_followers(JxvGuiHostInterface& gui, pengui::Knob& mode_knob, pengui::Knob& offset_knob)
{
	_mode_listener.init(_kbd, gui.use_hp_gui_mgr());
	_offset_listener.init(_kbd);
	mode_knob.push_back_listener(&_mode_listener);
	offset_knob.push_back_listener(&_offset_listener);
}

void GuiKeyboardCommon::set_keys_toggle_mode(bool on_flag)
{
	_piano.set_toggle_mode(on_flag);
	if (!on_flag)
	{
		// Notes latched in toggle mode have no key release to come, so leaving the mode ends them
		// here.
		_kbd_mgr.all_notes_off_user();
	}
}

void GuiKeyboardCommon::detach_varnix_followers()
{
	_mode_listener.restore();
	_offset_listener.restore();
}

void GuiKeyboardCommon::skin_key_type(JxvGuiHostInterface& gui, int type, int pic_nbr, pengui::Rect const& hit_box,
                                      pengui::Rect const& velocity_box)
{
	// The frame count has to agree with the loop below, which gives each frame its picture.
	_piano.set_key_nbr_frames(type, 2);
	for (int frame = 0; frame < 2; ++frame)
	{
		char name [32];
		// Picture 7, frame 1 gives pb_007_1. Even the longest int fits in the 32 characters.
		std::snprintf(name, sizeof(name), "pb_%03d_%d", pic_nbr, frame);
		_piano.set_key_pic(type, frame, gui.get_pic(name));
	}
	pengui::BoundingBoxDefaultChecker checker;
	checker.set_box(hit_box);
	_piano.set_key_hit_box(type, checker);
	_piano.set_velocity_mapper(type, pengui::KeyVelocityDefaultMapper(velocity_box));
}
