#pragma once

#include "brn/zwin/Event.h"

#include <array>
#include <cstdint>

namespace brn::zwin
{

// How many handlers a frame and its subtree have for each kind of event, so
// propagation skips subtrees that handle nothing of an event's kind. Passes 0
// and 1 share a slot; the button and click count only count as 1 or more.
class EventTypeCounter
{
public:
	static constexpr int NBR_SLOTS = 31;

	EventTypeCounter() = default;
	EventTypeCounter(EventTypeCounter const& other) = default;
	EventTypeCounter& operator=(EventTypeCounter const& other) = default;
	virtual ~EventTypeCounter() = default;

	void add_mouse_moved(Event::Pass pass, int button_down);
	void add_mouse_button_state_changed(Event::Pass pass, int button, int click_count);
	void add_mouse_wheel_moved(Event::Pass pass);
	void add_mouse_catch_capture();
	void add_key_pressed(Event::Pass pass);
	void add_key_repeated(Event::Pass pass);
	void add_key_released(Event::Pass pass);
	void add_character_typed(Event::Pass pass);
	void add_keyboard_catch_focus();
	void add_user_input_lost();
	void add_conduct_changed(Event::Pass pass);
	void add_custom_sent(Event::Pass pass);
	void add_data_dropped(Event::Pass pass);

	void increment(EventTypeCounter const& other);
	void decrement(EventTypeCounter const& other);

	bool does_support(Event const& event) const;
	int32_t get_count(int slot) const { return _cnt_arr[slot]; }
	bool is_empty() const;

	// The one rule both the add operations and does_support use; unknown
	// types give slot 0.
	static int compute_slot(int32_t type, Event::Pass pass, bool button_down_flag, int button, int click_count);

private:
	std::array<int32_t, NBR_SLOTS> _cnt_arr {};
};

}  // namespace brn::zwin
