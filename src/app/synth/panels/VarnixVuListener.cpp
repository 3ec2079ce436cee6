#include "synth/panels/VarnixVuListener.h"

#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/ControlInterface.h"

#include <cmath>

namespace
{

constexpr double REL_EPSILON = 1e-9;

}  // namespace

void VarnixVuListener::init(mppi::VarnLedMgrInterface& led_mgr, int key)
{
	_led_mgr_ptr = &led_mgr;
	_key = key;
}

void VarnixVuListener::send_custom_event(long code, void* data_ptr)
{
	if (code == 0 && data_ptr == nullptr)
	{
		refresh_led_state();
	}
}

// A level that is not a number leaves the meter where it is.
void VarnixVuListener::refresh_led_state()
{
	pengui::ControlInterface* const ctrl_ptr = use_ci();
	if (_led_mgr_ptr == nullptr || ctrl_ptr == nullptr)
	{
		return;
	}
	float const level = _led_mgr_ptr->get_key_led_value(_key);
	if (std::fabs(double(level) - double(_last_val)) > std::fabs(double(level)) * REL_EPSILON)
	{
		ctrl_ptr->set_val_user(double(level), 0);
		_last_val = level;
	}
}
