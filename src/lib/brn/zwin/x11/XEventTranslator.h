#pragma once

#include "brn/zwin/headless/NativeEvent.h"

#include <X11/Xlib.h>

#include <set>
#include <vector>

namespace brn::zwin
{

// Turns the X events of one window into the native records the window core
// reads. Button 1 and 3 are the primary and secondary buttons (the core maps
// them), 4 to 7 the wheel; click counts grow while presses of one button
// follow within the double-click interval at one place; a press of a key
// already down is a repeat.
class XEventTranslator
{
public:
	static constexpr Time DOUBLE_CLICK_MS = 400;
	static constexpr int DOUBLE_CLICK_DISTANCE = 4;

	// Appends what the X event stands for (none, one or two records: a key
	// press gives the key, then the text it types).
	void translate(XEvent& event, std::vector<NativeEvent>& out);

private:
	void translate_button(XButtonEvent const& event, bool press_flag, std::vector<NativeEvent>& out);
	void translate_key(XKeyEvent& event, bool press_flag, std::vector<NativeEvent>& out);
	uint32_t count_click(XButtonEvent const& event);

	Time _last_click_time = 0;
	unsigned int _last_click_button = 0;
	int _last_click_x = 0;
	int _last_click_y = 0;
	uint32_t _click_count = 0;
	std::set<unsigned int> _keys_down;
};

}  // namespace brn::zwin
