/*
 * Reads one key's light on each tick and moves the meter if the level differs from the last one
 * shown. The optional Seen slot gets the source from init or set_seen, in either order, and the
 * level from show_level.
 */
#include "synth/panels/VarnixVuListener.h"

#include "mppi/varnix/VarnLedMgrInterface.h"
#include "pengui/ControlInterface.h"

#include <bit>
#include <cmath>

namespace
{

constexpr double REL_EPSILON = 1e-9;

}  // namespace

void VarnixVuListener::init(mppi::VarnLedMgrInterface& led_mgr, int key)
{
	_led_mgr_ptr = &led_mgr;
	_key = key;
	note_source();
}

void VarnixVuListener::set_seen(Seen* seen_ptr)
{
	_seen_ptr = seen_ptr;
	note_source();
}

void VarnixVuListener::send_custom_event(long code, void* data_ptr)
{
	if (code == 0 && data_ptr == nullptr)
	{
		refresh_led_state();
	}
}

void VarnixVuListener::refresh_led_state()
{
	if (_led_mgr_ptr == nullptr)
	{
		forget_seen();
		return;
	}
	show_level(_led_mgr_ptr->get_key_led_value(_key));
}

// A level that is not a number leaves the meter where it is. The same level
// compared again would move nothing, whatever the meter showed in between.
void VarnixVuListener::show_level(float level)
{
	pengui::ControlInterface* const ctrl_ptr = use_ci();
	if (ctrl_ptr == nullptr)
	{
		forget_seen();
		return;
	}
	// Neighbouring normal floats differ by far more than this tolerance, so it filters only equal
	// levels. NaN makes the comparison false.
	if (std::fabs(double(level) - double(_last_val)) > std::fabs(double(level)) * REL_EPSILON)
	{
		ctrl_ptr->set_val_user(double(level), 0);
		_last_val = level;
	}
	if (_seen_ptr != nullptr)
	{
		// Bits are kept even for NaN, which would never compare equal to itself as a float.
		_seen_ptr->_bits = std::bit_cast<std::uint32_t>(level);
		_seen_ptr->_known_flag = true;
	}
}

void VarnixVuListener::note_source()
{
	if (_seen_ptr != nullptr)
	{
		_seen_ptr->_led_mgr_ptr = _led_mgr_ptr;
		_seen_ptr->_key = _key;
		// The stored bits may come from the former source, so they no longer count.
		_seen_ptr->_known_flag = false;
	}
}

void VarnixVuListener::forget_seen()
{
	if (_seen_ptr != nullptr)
	{
		_seen_ptr->_known_flag = false;
	}
}
