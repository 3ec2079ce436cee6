/*
 * Uses the hidden keyboard-mode parameter to turn the knob's value into a mode number for the
 * panel. It acts only between init and restore; outside that it just returns the value.
 */
#include "synth/panels/VarnixModeAdtListener.h"

#include "synth/panels/GuiKeyboardInterface.h"
#include "synth/engine/JxvGuiDspInterface.h"

#include "basic/round_int.h"
#include "mppi/hidden/HPMgrInterface.h"
#include "mppi/params/NormalizedParamInterface.h"

void VarnixModeAdtListener::init(GuiKeyboardInterface& kbd, mppi::HPMgrInterface& hp_mgr)
{
	_kbd_ptr = &kbd;
	_hp_mgr_ptr = &hp_mgr;
}

// Must run before the panel or the manager is destroyed, as change_num_val tests the pointers only
// for null.
void VarnixModeAdtListener::restore()
{
	_kbd_ptr = nullptr;
	_hp_mgr_ptr = nullptr;
}

double VarnixModeAdtListener::change_num_val(double val, int /*priority*/)
{
	if (_kbd_ptr != nullptr && _hp_mgr_ptr != nullptr)
	{
		mppi::NormalizedParamInterface const& param = _hp_mgr_ptr->use_param_ref(JxvGuiDspInterface::HiddenParam_KBD_MODE);
		_kbd_ptr->set_varnix_mode(basic::round_int(param.denormalize_val(float(val))));
	}
	return val;
}
