#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zwin/Key.h"

#include <cstdint>
#include <string>

namespace brn::zwin
{

// A snapshot of the native input state of one view. The native layer keeps
// one, updates it from each native event and hands it to the view, which
// turns the differences into input calls.
class SystemEvent
{
public:
	enum KeyAction : int32_t
	{
		KeyAction_NONE = 0,
		KeyAction_PRESSED,
		KeyAction_REPEATED,
		KeyAction_RELEASED
	};

	SystemEvent() = default;
	SystemEvent(SystemEvent const& other) = default;
	SystemEvent& operator=(SystemEvent const& other) = default;
	virtual ~SystemEvent() = default;

	void reset_transient();

	bool operator==(SystemEvent const& other) const;
	bool operator!=(SystemEvent const& other) const { return !(*this == other); }

	// Field by field: Key's own comparison is led by one side and treats a
	// key with and without its letter as equal.
	static bool is_same_key(Key const& a, Key const& b);
	// NaN never compares equal, so such a snapshot could never be settled.
	bool has_nan() const;

	// Persistent: view coordinates, click counts (0 while up), key.
	zgeo::Point _location;
	int32_t _click_count_1 = 0;
	int32_t _click_count_2 = 0;
	Key _key;

	// Transient: cleared once the view has taken them.
	int32_t _key_action = KeyAction_NONE;
	std::string _typed_text;
	zgeo::Point _wheel_delta;
	bool _layout_changed_flag = false;
	bool _mouse_exited_flag = false;
	bool _drag_moved_flag = false;
	bool _data_dropped_flag = false;
	bool _keyboard_focus_lost_flag = false;
};

}  // namespace brn::zwin
