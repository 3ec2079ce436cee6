/*
 * Converts the knob's value to an offset, rounds it and gives it to the panel, returning the value
 * itself unchanged.
 */
#include "synth/panels/VarnixOffsetAdtListener.h"

#include "synth/panels/GuiKeyboardInterface.h"

#include "basic/round_int.h"
#include "mppi/varnix/VarnKbdOffset.h"

void VarnixOffsetAdtListener::init(GuiKeyboardInterface& kbd)
{
	_kbd_ptr = &kbd;
}

// Must run before the panel is destroyed; later changes then find null.
void VarnixOffsetAdtListener::restore()
{
	_kbd_ptr = nullptr;
}

double VarnixOffsetAdtListener::change_num_val(double val, int /*priority*/)
{
	if (_kbd_ptr != nullptr)
	{
		_kbd_ptr->set_varnix_offset(basic::round_int(mppi::ParamMKbdOffset::conv_n_to_d(float(val))));
	}
	return val;
}
