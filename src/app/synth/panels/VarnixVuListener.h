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

	// The level this listener last compared, kept where a caller ticking
	// many meters reads it without touching the listeners: a light that
	// reads the same bits again needs no show_level.
	struct Seen
	{
		// Where the listener reads its light.
		mppi::VarnLedMgrInterface const* _led_mgr_ptr = nullptr;
		std::int32_t _key = -1;
		std::uint32_t _bits = 0;
		bool _known_flag = false;
	};

	void init(mppi::VarnLedMgrInterface& led_mgr, int key);
	// Null: nothing kept. The slot must outlive the listener.
	void set_seen(Seen* seen_ptr);
	// Custom event 0 without data, as the fast timer's tick sends it.
	void send_custom_event(long code, void* data_ptr) override;
	void refresh_led_state();
	// What refresh_led_state does with the level it reads.
	void show_level(float level);

	int get_key() const { return _key; }
	float get_last_val() const { return _last_val; }

private:
	void forget_seen();
	void note_source();

	std::int32_t _key = -1;
	mppi::VarnLedMgrInterface* _led_mgr_ptr = nullptr;
	float _last_val = 0;
	Seen* _seen_ptr = nullptr;
};
