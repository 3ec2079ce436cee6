/*
 * Maps the button's value to the keyboard's toggle mode, on from 0.5 up, and returns it unchanged.
 */
#include "synth/panels/KbdToggleListener.h"

#include "synth/panels/GuiKeyboardInterface.h"

double KbdToggleListener::change_num_val_user(double val, int /*priority*/)
{
	_kbd.set_toggle_mode(val >= 0.5);
	return val;
}
