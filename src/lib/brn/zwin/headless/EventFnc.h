#pragma once

#include "brn/zgeo/Point.h"
#include "brn/zwin/Key.h"

#include <cstdint>
#include <string>

namespace brn::zwin
{

class NativeEvent;
class ViewImpl;
class WindowImpl;

// Readers of native event parameters and coordinate conversions, shared by
// the whole back end. A missing parameter reads as 0, null or empty.
class EventFnc
{
public:
	static EventFnc& use_instance();

	EventFnc() = default;
	virtual ~EventFnc() = default;

	EventFnc(EventFnc const&) = delete;
	EventFnc& operator=(EventFnc const&) = delete;

	// A global point in the view's coordinates.
	zgeo::Point get_mouse_view_location(ViewImpl const& view, zgeo::Point const& global) const;
	// The event's window location in the view's coordinates; without one,
	// its global location is converted instead.
	zgeo::Point get_mouse_view_location(ViewImpl const& view, NativeEvent const& event) const;
	// The event's window location, or its global one made relative to the
	// window.
	zgeo::Point get_mouse_window_location(WindowImpl const& window, NativeEvent const& event) const;
	zgeo::Point get_mouse_location(NativeEvent const& event) const;
	// 1 primary, 2 secondary, 3 middle, others as they come.
	uint32_t get_mouse_button(NativeEvent const& event) const;
	uint32_t get_click_count(NativeEvent const& event) const;
	zgeo::Point get_wheel_delta(NativeEvent const& event) const;
	uint32_t get_key_modifiers(NativeEvent const& event) const;
	bool has_key_modifiers_command(NativeEvent const& event) const;
	bool text_input_event_is_modifiers_changed(NativeEvent const& event) const;
	int16_t get_control_part_code(NativeEvent const& event) const;
	std::string get_characters(NativeEvent const& event) const;
	// The key of a keyboard event; for a modifiers-changed event or an event
	// without a key, only its modifiers.
	Key get_key(NativeEvent const& event) const;
	// First byte of the text an unmodified key produces; 0 when none.
	char get_ascii_for_scan_code(unsigned long scan_code) const;
};

}  // namespace brn::zwin
