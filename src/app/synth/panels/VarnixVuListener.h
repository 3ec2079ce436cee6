#pragma once

#include "pengui/DefaultEventListener.h"

#include <cstdint>

namespace mppi
{
class VarnLedMgrInterface;
}

// Shows the light of one Varnix key on a meter control. The meter is moved
// only when the level changed, so an unchanged light costs no redraw.
class VarnixVuListener : public pengui::DefaultEventListener
{
public:
	VarnixVuListener() = default;
	~VarnixVuListener() override = default;

	void init(mppi::VarnLedMgrInterface& led_mgr, int key);
	// Custom event 0 without data, as the fast timer's tick sends it.
	void send_custom_event(long code, void* data_ptr) override;
	void refresh_led_state();

	int get_key() const { return _key; }
	float get_last_val() const { return _last_val; }

private:
	std::int32_t _key = -1;
	mppi::VarnLedMgrInterface* _led_mgr_ptr = nullptr;
	float _last_val = 0;
};
